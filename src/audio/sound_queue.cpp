/*
 * Plays chunks one at a time: current_ holds the channel, waiting_ those behind it, played_ those
 * done but not yet freed. request() claims an idle channel or queues, finished() moves on to the
 * next chunk, and both hand over to start_next(). The mixer is called with m_ released throughout.
 */
#include "audio/sound_queue.h"

namespace sol::audio {

SoundQueue::~SoundQueue() {
    std::vector<void*> all;
    {
        std::lock_guard<std::mutex> l(m_);
        all.assign(waiting_.begin(), waiting_.end());
        all.insert(all.end(), played_.begin(), played_.end());
        if (current_) all.push_back(current_);
        waiting_.clear();
        played_.clear();
        current_ = nullptr;
    }
    for (void* c : all) ch_.free(c);
}

void SoundQueue::request(void* chunk) {
    if (!chunk) return;
    release_played();
    {
        std::lock_guard<std::mutex> l(m_);
        if (current_) {
            waiting_.push_back(chunk);
            return;
        }
        // Claimed before the lock drops, so a request arriving ahead of start() queues behind this
        // chunk.
        current_ = chunk;
    }
    start_next(chunk);
}

void SoundQueue::finished() {
    void* next = nullptr;
    {
        std::lock_guard<std::mutex> l(m_);
        if (!current_) return;  // a halt with nothing of ours playing
        played_.push_back(current_);
        current_ = nullptr;
        if (waiting_.empty()) return;
        next = current_ = waiting_.front();
        waiting_.pop_front();
    }
    start_next(next);
}

void SoundQueue::start_next(void* chunk) {
    while (chunk && !ch_.start(chunk)) {
        // this one cannot play: count it as played and go on with the next
        std::lock_guard<std::mutex> l(m_);
        played_.push_back(chunk);
        // Null when nothing waits, which ends the loop and leaves the channel free for the next
        // request().
        chunk = current_ = nullptr;
        if (!waiting_.empty()) {
            chunk = current_ = waiting_.front();
            waiting_.pop_front();
        }
    }
}

void SoundQueue::clear() {
    std::lock_guard<std::mutex> l(m_);
    // Moved, not freed, and current_ is left alone: the finished() of a halt then finds nothing to
    // start.
    played_.insert(played_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
}

void SoundQueue::release_played() {
    std::vector<void*> done;
    {
        std::lock_guard<std::mutex> l(m_);
        done.swap(played_);
    }
    for (void* c : done) ch_.free(c);
}

bool SoundQueue::busy() const {
    std::lock_guard<std::mutex> l(m_);
    return current_ != nullptr;
}

std::size_t SoundQueue::waiting() const {
    std::lock_guard<std::mutex> l(m_);
    return waiting_.size();
}

}  // namespace sol::audio
