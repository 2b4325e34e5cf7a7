// What the two sound routines ask of the players: a wave or a tune by its file in dat/,
// "not" to stop the tune, and nothing at all for an empty name, which leaves the tune on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "recording_audio.h"
#include "screen/display.h"

namespace sol::test {
namespace {

using Lines = std::vector<std::string>;

struct Sounds : ::testing::Test {
    NullRandom rng;
    NullScreen screen;
    RecordingAudio audio;
    Game g{rng, screen, audio, "/game"};
    Lines transcript;
    Sounds() {
        g.trace.write = [this](std::string_view l) { transcript.emplace_back(l); };
    }
};

struct TuneCase {
    const char* name;
    const char* tune;
    Lines calls;       // what the player is asked after the title's tune
    Lines transcript;  // likewise
};

void PrintTo(const TuneCase& c, std::ostream* os) {
    *os << c.name;
}

struct Tunes : Sounds, ::testing::WithParamInterface<TuneCase> {};

TEST_P(Tunes, EachNameAsksThePlayerForWhatItSays) {
    const TuneCase& c = GetParam();
    play_music(g, "mar00.mid");
    audio.calls.clear();
    transcript.clear();
    play_music(g, c.tune);
    EXPECT_EQ(audio.calls, c.calls);
    EXPECT_EQ(transcript, c.transcript);
}

INSTANTIATE_TEST_SUITE_P(Music, Tunes,
                         ::testing::Values(TuneCase{"ANewTuneReplacesThePlayingOne",
                                                    "op2.mid",
                                                    {"tune /game/dat/op2.mid"},
                                                    {"music op2.mid"}},
                                           TuneCase{"TheSameTuneStartsOver",
                                                    "mar00.mid",
                                                    {"tune /game/dat/mar00.mid"},
                                                    {"music mar00.mid"}},
                                           TuneCase{
                                               "NotStopsTheMusic", "not", {"stop"}, {"music not"}},
                                           TuneCase{"AnEmptyNameLeavesTheTunePlaying", "", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sounds, NotWithNoTuneOpenOnlyAsksForTheStop) {
    play_music(g, "not");
    EXPECT_EQ(audio.calls, Lines{"stop"});
}

TEST_F(Sounds, WavesAreRequestedOneAfterAnotherInTheirOrder) {
    for (const char* w : {"key.wav", "buy.wav", "key.wav"}) play_sound(g, w);
    EXPECT_EQ(audio.calls, (Lines{"wave /game/dat/key.wav", "wave /game/dat/buy.wav",
                                  "wave /game/dat/key.wav"}));
    EXPECT_EQ(transcript, (Lines{"sound key.wav", "sound buy.wav", "sound key.wav"}));
}

}  // namespace
}  // namespace sol::test
