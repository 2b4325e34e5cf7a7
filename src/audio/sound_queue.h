// The game's sounds share one channel and never cut each other short: each request waits
// behind whatever still plays or waits, and the next one starts the moment the last ends.
// This is the queue without the mixer, so its order can be checked without a sound card.
#pragma once
#include <deque>
#include <mutex>
#include <vector>

namespace sol::audio {

// What the queue needs from a mixer: start a loaded wave on the sound channel, and free one.
// start() is called from the window's thread and from the mixer's own "channel finished"
// callback; free() only from the window's thread.
struct Channel {
    virtual ~Channel() = default;
    virtual bool start(void* chunk) = 0;  // false: it could not be played
    virtual void free(void* chunk) = 0;
};

class SoundQueue {
  public:
    explicit SoundQueue(Channel& ch) : ch_(ch) {}
    SoundQueue(const SoundQueue&) = delete;
    SoundQueue& operator=(const SoundQueue&) = delete;
    ~SoundQueue();

    // Window thread: a newly loaded wave, played at once when the channel is free, else
    // queued behind the others. The queue owns the chunk from here on.
    void request(void* chunk);
    // Mixer thread (the channel-finished callback): the playing wave has ended; start the
    // next waiting one.
    void finished();
    // Window thread: forget what waits (before the channel is halted, which calls finished()).
    void clear();
    // Window thread: free the waves that have been played.
    void release_played();

    bool busy() const;
    std::size_t waiting() const;

  private:
    // Starts chunks from the front of the queue until one plays; the queue's lock is not
    // held while the mixer is called, so the mixer's own lock is always taken first.
    void start_next(void* chunk);

    Channel& ch_;
    mutable std::mutex m_;
    std::deque<void*> waiting_;
    std::vector<void*> played_;
    void* current_ = nullptr;
};

}  // namespace sol::audio
