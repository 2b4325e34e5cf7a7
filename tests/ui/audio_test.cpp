// The real mixer on SDL's disk driver, whose recorded samples show the waves one after
// another without a gap and a tune that is heard (or not, for a file that only calls
// itself .mid). CI installs the soundfont and has the disk driver: there a test that
// cannot record fails instead of skipping.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/sdl_audio.h"

namespace sol::audio {
namespace {

// --- the real mixer, recorded by SDL's disk driver ---

namespace fs = std::filesystem;

bool on_ci() {
    const char* v = std::getenv("CI");
    return v && std::string(v) == "true";
}

// Skips the test on a machine without what it needs; fails it on CI, which has it all.
#define SKIP_OFF_CI(why)                                     \
    do {                                                     \
        if (on_ci()) FAIL() << (why) << " (CI installs it)"; \
        GTEST_SKIP() << (why);                               \
    } while (false)

void put16(std::string& s, int v) {
    s += char(v & 255);
    s += char((v >> 8) & 255);
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 255);
}

// A wave of n stereo frames at 44100 Hz, every sample `level`: easy to find in a recording.
void write_wave(const fs::path& p, int level, int frames) {
    std::string d;
    for (int i = 0; i < frames * 2; ++i) put16(d, level);
    std::string w = "RIFF";
    put32(w, 36 + std::uint32_t(d.size()));
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, 1);
    put16(w, 2);
    put32(w, 44100);
    put32(w, 44100 * 4);
    put16(w, 4);
    put16(w, 16);
    w += "data";
    put32(w, std::uint32_t(d.size()));
    std::ofstream(p, std::ios::binary) << w << d;
}

// A one-note tune: a Standard MIDI File of one track.
void write_tune(const fs::path& p) {
    const unsigned char track[] = {0x00, 0xC0, 0x00,              // piano
                                   0x00, 0x90, 0x3C, 0x7F,        // note on, loud
                                   0x83, 0x60, 0x80, 0x3C, 0x00,  // 480 ticks later, off
                                   0x00, 0xFF, 0x2F, 0x00};
    std::string f = "MThd";
    f += std::string("\0\0\0\6\0\0\0\1\1\xE0", 10);  // format 0, one track, 480 per beat
    f += "MTrk";
    f += std::string("\0\0\0", 3) + char(sizeof track);
    f.append(reinterpret_cast<const char*>(track), sizeof track);
    std::ofstream(p, std::ios::binary) << f;
}

std::vector<std::int16_t> read_samples(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(f)), {});
    std::vector<std::int16_t> out(s.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t((unsigned char)s[2 * i] | ((unsigned char)s[2 * i + 1] << 8));
    return out;
}

struct Recorded : ::testing::Test {
    fs::path dir;
    fs::path raw;
    Recorded() {
        char tmpl[] = "/tmp/solberion-audio-XXXXXX";
        dir = mkdtemp(tmpl);
        raw = dir / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // no need to wait in real time
    }
    ~Recorded() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    template <class F>
    static bool wait_for(F done) {
        for (int i = 0; i < 1000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
};

TEST_F(Recorded, QueuedWavesFollowEachOtherWithoutAGapAndNeverOverlap) {
    // the first wave lasts long enough that the rest are queued before it ends, however
    // busy the machine is: a gap the test sees must be the queue's, not the test's
    write_wave(dir / "a.wav", 1000, 30000);
    write_wave(dir / "b.wav", 2000, 5000);
    write_wave(dir / "c.wav", 3000, 700);
    ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0644), 0);
    {
        SdlAudio audio;
        if (!audio.open()) SKIP_OFF_CI("SDL's disk driver is not available");
        audio.play_sound((dir / "a.wav").string());
        audio.play_sound((dir / "missing.wav").string());  // silent, and no hole in the queue
        audio.play_sound((dir / "b.wav").string());
        audio.play_sound((dir / "c.wav").string());
        audio.play_sound((dir / "fifo.wav").string());  // refused at once, never a hang
        ASSERT_TRUE(wait_for([&] { return !audio.sound_busy(); }));
    }
    // the recording less its leading and trailing silence: the three waves, whole, in
    // request order, with neither silence nor a mix of two between them
    const std::vector<std::int16_t> rec = read_samples(raw);
    auto loud = [](std::int16_t v) { return v != 0; };
    auto from = std::find_if(rec.begin(), rec.end(), loud);
    auto to = std::find_if(rec.rbegin(), rec.rend(), loud).base();
    std::vector<std::pair<int, long>> heard;  // (level, samples)
    for (auto it = from; it < to; ++it) {
        if (!heard.empty() && heard.back().first == *it) {
            ++heard.back().second;
        } else {
            heard.emplace_back(*it, 1);
        }
    }
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(1000, 60000L));
    EXPECT_EQ(heard[1], std::make_pair(2000, 10000L));
    EXPECT_EQ(heard[2], std::make_pair(3000, 1400L));
}

TEST_F(Recorded, ATuneIsHeardAndAFileThatIsNoTuneStaysSilent) {
    if (SdlAudio::soundfont().empty()) SKIP_OFF_CI("no General MIDI soundfont");
    write_tune(dir / "tune.mid");
    std::ofstream(dir / "fake.mid") << "not a tune at all";
    EXPECT_TRUE(SdlAudio::is_midi((dir / "tune.mid").string()));
    EXPECT_FALSE(SdlAudio::is_midi((dir / "fake.mid").string()));
    EXPECT_FALSE(SdlAudio::is_midi((dir / "none.mid").string()));
    ASSERT_EQ(::mkfifo((dir / "fifo.mid").c_str(), 0644), 0);
    EXPECT_FALSE(SdlAudio::is_midi((dir / "fifo.mid").string()));  // at once, no hang
    auto loudest = [&](const char* file) {
        {
            SdlAudio audio;
            if (!audio.open()) return -1;
            audio.play_music((dir / file).string());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            audio.stop_music();
            audio.stop_music();  // stopping twice, or with nothing playing, is harmless
        }
        int peak = 0;
        for (std::int16_t v : read_samples(raw)) peak = std::max(peak, std::abs(int(v)));
        fs::remove(raw);
        return peak;
    };
    const int tune = loudest("tune.mid");
    if (tune < 0) SKIP_OFF_CI("SDL's disk driver is not available");
    EXPECT_GT(tune, 100);
    EXPECT_EQ(loudest("fake.mid"), 0);
    EXPECT_EQ(loudest("none.mid"), 0);
    EXPECT_EQ(loudest("fifo.mid"), 0);
}

// A tune loud for its first beat and silent for a minute after it. The player keeps the
// tune's time by the samples it renders, so the disk driver, which records faster than real
// time, records the tune as it would sound.
void write_loud_start(const fs::path& p) {
    const unsigned char track[] = {0x00, 0xC0, 0x00,                     // piano
                                   0x00, 0x90, 0x3C, 0x7F,               // note on, loud
                                   0x83, 0x60, 0x80, 0x3C, 0x00,         // 480 ticks later, off
                                   0x83, 0xC2, 0x00, 0xFF, 0x2F, 0x00};  // end, 57600 later
    std::string f = "MThd";
    f += std::string("\0\0\0\6\0\0\0\1\1\xE0", 10);
    f += "MTrk";
    f += std::string("\0\0\0", 3) + char(sizeof track);
    f.append(reinterpret_cast<const char*>(track), sizeof track);
    std::ofstream(p, std::ios::binary) << f;
}

// The runs of loud samples in a recording, apart where a second or more of quiet lies
// between them: the sample each starts at.
std::vector<std::size_t> loud_starts(const std::vector<std::int16_t>& rec) {
    constexpr std::size_t kQuiet = 44100 * 2;  // one second of stereo samples
    std::vector<std::size_t> starts;
    std::size_t last = 0;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        if (std::abs(int(rec[i])) <= 100) continue;
        if (starts.empty() || i - last > kQuiet) starts.push_back(i);
        last = i;
    }
    return starts;
}

TEST_F(Recorded, TheSameTuneAskedAgainStartsOverAndAChangedFileIsReadAnew) {
    if (SdlAudio::soundfont().empty()) SKIP_OFF_CI("no General MIDI soundfont");
    constexpr std::uintmax_t kThreeSeconds = 44100 * 4 * 3;
    auto recorded = [&] {
        std::error_code ec;
        const std::uintmax_t n = fs::file_size(raw, ec);
        return ec ? 0 : n;
    };
    struct Case {
        bool change;  // the file is replaced by one that is no tune before it is asked again
        std::size_t starts;
    };
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(c.change);
        const fs::path tune = dir / "op2.mid";
        write_loud_start(tune);
        std::uintmax_t again = 0;
        {
            SdlAudio audio;
            if (!audio.open()) SKIP_OFF_CI("SDL's disk driver is not available");
            audio.play_music(tune.string());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_TRUE(wait_for([&] { return recorded() >= kThreeSeconds; }));
            if (c.change) std::ofstream(tune, std::ios::binary) << "MThd but no tune";
            again = recorded();
            audio.play_music(tune.string());
            // the mixer records on while the tune loads: three seconds after it is loaded
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::uintmax_t loaded = recorded();
            ASSERT_TRUE(wait_for([&] { return recorded() >= loaded + kThreeSeconds; }));
            audio.stop_music();
        }
        const std::vector<std::size_t> starts = loud_starts(read_samples(raw));
        fs::remove(raw);
        ASSERT_EQ(starts.size(), c.starts);
        if (c.starts == 2) {
            EXPECT_GE(starts[1], again / 2);  // heard after it was asked again
        }
    }
}

// The settings' volumes reach the mixer: a wave at half its loudness, none when silent, and
// a tune quieter, or silent.
TEST_F(Recorded, TheVolumesReachTheMixer) {
    write_wave(dir / "a.wav", 1000, 2000);
    const auto wave_peak = [&](int sound) {
        {
            SdlAudio audio;
            if (!audio.open()) return -1;
            audio.set_volume(100, sound);
            audio.play_sound((dir / "a.wav").string());
            if (!wait_for([&] { return !audio.sound_busy(); })) return -2;
        }
        int peak = 0;
        for (std::int16_t v : read_samples(raw)) peak = std::max(peak, std::abs(int(v)));
        fs::remove(raw);
        return peak;
    };
    const int full = wave_peak(100);
    if (full == -1) SKIP_OFF_CI("SDL's disk driver is not available");
    EXPECT_EQ(full, 1000);
    EXPECT_NEAR(wave_peak(50), 500, 8);
    EXPECT_EQ(wave_peak(0), 0);
    if (SdlAudio::soundfont().empty()) SKIP_OFF_CI("no General MIDI soundfont");
    write_tune(dir / "tune.mid");
    const auto tune_peak = [&](int music) {
        {
            SdlAudio audio;
            audio.set_volume(music, 100);
            audio.play_music((dir / "tune.mid").string());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        int peak = 0;
        for (std::int16_t v : read_samples(raw)) peak = std::max(peak, std::abs(int(v)));
        fs::remove(raw);
        return peak;
    };
    const int loud = tune_peak(100);
    EXPECT_GT(loud, 100);
    const int half = tune_peak(50);
    EXPECT_GT(half, 0);
    EXPECT_LE(half, loud / 2 + 1);
    EXPECT_EQ(tune_peak(0), 0);
}

TEST(SdlAudioWithoutDevice, EveryRequestIsSilentAndHarmless) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    audio.play_sound("/nonexistent/key.wav");
    audio.play_music("/nonexistent/mar00.mid");
    audio.stop_music();
    EXPECT_FALSE(audio.sound_busy());
}

}  // namespace
}  // namespace sol::audio
