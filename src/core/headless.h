// Ports for running the real game without a window: scripted draws, a virtual clock and
// scripted answers. The tests, the replay driver and the benchmarks use them.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>

#include "core/ports.h"
#include "core/random.h"

namespace sol {

// A draw scripted out of its range, or any other fault of a script.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Scripted draws first, in order; then a seeded generator.
class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : gen_(seed) {}
    void script(i32 v) { queue_.push_back(v); }
    std::size_t scripted_left() const { return queue_.size(); }
    void seed(std::uint64_t s) { gen_.seed(s); }
    i32 draw(i32 n) override;

  private:
    std::deque<i32> queue_;
    SeededRandom gen_;
};

// A screen that paints nothing: pauses advance a virtual clock, questions take scripted
// answers (yes once they run out), and the boxes are counted.
class HeadlessScreen : public NullScreen {
  public:
    void pause(int ms) override { clock_ms += ms; }
    bool confirm(const std::string& text) override;
    void info(const std::string& text) override { last_info = text; }
    void error(const std::string& text) override { last_error = text; }
    bool load_picture(Img, const std::string& path) override;

    std::deque<bool> answers;
    long long clock_ms = 0;
    std::string last_info, last_error, last_question;
};

}  // namespace sol
