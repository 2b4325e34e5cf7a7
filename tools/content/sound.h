#pragma once
#include <string>
#include <vector>

namespace content {

// A sound recipe (see sound.cpp) as a 16-bit mono PCM WAVE file.
std::string build_wav(const std::vector<std::string>& lines, const std::string& file);

// A tune in the note notation (see midi.cpp) as a Standard MIDI File, format 1.
std::string build_midi(const std::vector<std::string>& lines, const std::string& file);

}  // namespace content
