// A game as played, written as a script of the replay driver, so that solberion-replay plays
// it back headless to the same end: the hero as start-up read him, the generator's state,
// then every input that reached the gate, in order (presses, list picks, the story window's
// close box, the answers to the questions they asked, the timers' ticks between them, the
// close).
//
// Every input line is on disk before its handler runs, so a recording of a game that crashed
// ends with the press that crashed it. The answers a press asks for are written before it
// (the replay driver takes them from its queue), and a run of ticks of one timer is one line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace sol {

class Recorder {
  public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Creates the recording file; empty on success, else why not.
    std::string open(const std::filesystem::path& file);
    bool is_open() const { return out_ != nullptr; }

    // After start-up, before any input: `start`, the hero's record as it was read, and the
    // state of the generator from which the draws of the game go on.
    void started(const Game& g, std::uint64_t generator_state);

    // The gate, recorded: a press of a control or a tick of a timer (as sol::press).
    std::string_view press(Game& g, std::string_view control);
    // A press or release of the mouse over row `row` of list_l (-1: over no row): the row is
    // picked, then the list's handler runs through the gate.
    std::string_view pick(Game& g, int row);
    // The story window's close box (as sol::close_story).
    std::string_view close_story(Game& g);
    // The answer a question of the running input got.
    void answer(bool yes);
    // The closing sequence; true when the window closes.
    bool close(Game& g);

    // Writes what is still held (a run of ticks) to disk.
    void flush();

  private:
    void begin(std::string line);
    void end();
    void write_line(const std::string& line);
    // After a write: flushes, and says once on standard error when the disk refused it.
    void written();

    std::FILE* out_ = nullptr;
    std::string file_;
    bool told_ = false;
    std::string input_;          // the input that runs now, or empty
    long input_at_ = 0;          // where its line starts in the file
    std::vector<bool> answers_;  // the answers it got so far
    std::string ticking_;        // the timer of the run of ticks held back, or empty
    long ticks_ = 0;
};

// A text in the replay driver's quotes: \, " and line breaks escaped.
std::string script_text(std::string_view text);

}  // namespace sol
