// An audio port that writes down what it is asked to play, in order: "wave PATH",
// "tune PATH" and "stop".
#pragma once
#include <string>
#include <vector>

#include "core/ports.h"

namespace sol::test {

struct RecordingAudio : Audio {
    std::vector<std::string> calls;
    void play_sound(const std::string& path) override { calls.push_back("wave " + path); }
    void play_music(const std::string& path) override { calls.push_back("tune " + path); }
    void stop_music() override { calls.push_back("stop"); }
};

}  // namespace sol::test
