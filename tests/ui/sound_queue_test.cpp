// The sound queue's order with a fake channel, and with the mixer's callback on a thread
// of its own as SDL_mixer calls it (CI runs these once more under ThreadSanitizer).
#include "audio/sound_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace sol::audio {
namespace {

// A channel that plays when told and finishes when the test says so.
struct FakeChannel : Channel {
    std::vector<int> started, freed;
    std::vector<int> refuse;  // these never start
    bool start(void* c) override {
        int id = int(reinterpret_cast<std::intptr_t>(c));
        for (int r : refuse)
            if (r == id) return false;
        started.push_back(id);
        return true;
    }
    void free(void* c) override { freed.push_back(int(reinterpret_cast<std::intptr_t>(c))); }
};

void* chunk(int id) {
    return reinterpret_cast<void*>(std::intptr_t(id));
}

TEST(SoundQueue, RequestsPlayOneAfterAnotherInTheirOrder) {
    FakeChannel ch;
    SoundQueue q(ch);
    q.request(chunk(1));
    q.request(chunk(2));
    q.request(chunk(3));
    EXPECT_EQ(ch.started, (std::vector<int>{1}));  // nothing cut short: 2 and 3 wait
    EXPECT_EQ(q.waiting(), 2u);
    q.finished();
    EXPECT_EQ(ch.started, (std::vector<int>{1, 2}));
    q.finished();
    q.finished();
    EXPECT_EQ(ch.started, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(q.busy());
    // a wave is freed only after it has played, and from the window's side
    EXPECT_TRUE(ch.freed.empty());
    q.release_played();
    EXPECT_EQ(ch.freed, (std::vector<int>{1, 2, 3}));
}

TEST(SoundQueue, AnIdleChannelPlaysTheNextRequestAtOnce) {
    FakeChannel ch;
    SoundQueue q(ch);
    q.request(chunk(1));
    q.finished();
    q.request(chunk(2));
    EXPECT_EQ(ch.started, (std::vector<int>{1, 2}));
    EXPECT_EQ(ch.freed, (std::vector<int>{1}));  // the played one went with the new request
}

TEST(SoundQueue, AWaveThatCannotStartIsSkipped) {
    FakeChannel ch;
    ch.refuse = {2, 3};
    SoundQueue q(ch);
    q.request(chunk(2));  // refused on an idle channel
    EXPECT_FALSE(q.busy());
    q.request(chunk(1));
    q.request(chunk(3));
    q.request(chunk(4));
    q.finished();  // 3 is refused from the callback: 4 follows
    EXPECT_EQ(ch.started, (std::vector<int>{1, 4}));
    EXPECT_TRUE(q.busy());
}

TEST(SoundQueue, ClearingForgetsWhatWaitsAndAHaltEndsThePlayingOne) {
    FakeChannel ch;
    {
        SoundQueue q(ch);
        q.request(chunk(1));
        q.request(chunk(2));
        q.clear();
        q.finished();  // the halt's callback
        EXPECT_EQ(ch.started, (std::vector<int>{1}));
        EXPECT_FALSE(q.busy());
        q.finished();  // a stray callback with nothing playing changes nothing
        q.request(chunk(3));
    }
    // the queue frees every wave it still holds when it goes, the playing one too
    std::sort(ch.freed.begin(), ch.freed.end());
    EXPECT_EQ(ch.freed, (std::vector<int>{1, 2, 3}));
}

// A channel whose waves end on the mixer's thread, as soon as they have started.
struct ThreadedChannel : Channel {
    std::mutex m;  // the mixer's own lock
    std::vector<int> started, freed;
    std::atomic<bool> playing{false};
    bool start(void* c) override {
        std::lock_guard<std::mutex> l(m);
        started.push_back(int(reinterpret_cast<std::intptr_t>(c)));
        playing = true;
        return true;
    }
    void free(void* c) override {
        std::lock_guard<std::mutex> l(m);
        freed.push_back(int(reinterpret_cast<std::intptr_t>(c)));
    }
};

TEST(SoundQueue, WavesEndingOnTheMixersThreadStillPlayInOrderAndAreFreedOnce) {
    constexpr int kWaves = 300;
    ThreadedChannel ch;
    {
        SoundQueue q(ch);
        std::atomic<bool> stop{false};
        std::thread mixer([&] {
            while (!stop) {
                if (ch.playing.exchange(false)) q.finished();
                std::this_thread::yield();
            }
        });
        for (int id = 1; id <= kWaves; ++id) {
            q.request(chunk(id));
            if (id % 7 == 0) q.release_played();
        }
        while (q.busy()) std::this_thread::yield();
        stop = true;
        mixer.join();
        q.release_played();
    }
    std::vector<int> all(kWaves);
    for (int i = 0; i < kWaves; ++i) all[std::size_t(i)] = i + 1;
    EXPECT_EQ(ch.started, all);
    std::sort(ch.freed.begin(), ch.freed.end());
    EXPECT_EQ(ch.freed, all);
}

}  // namespace
}  // namespace sol::audio
