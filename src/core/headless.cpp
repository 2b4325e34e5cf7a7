/*
 * Answers draws and questions from queues filled beforehand, then from a seeded generator or with
 * yes.
 */
#include "core/headless.h"

#include "io/files.h"

namespace sol {

i32 ScriptedRandom::draw(i32 n) {
    if (!queue_.empty()) {
        i32 v = queue_.front();
        queue_.pop_front();
        // Already popped, so a rejected value is used up too; n = 6 accepts 0 to 5.
        if (v < 0 || v >= n)
            throw ScriptError("scripted draw " + std::to_string(v) + " is out of range for R(" +
                              std::to_string(n) + ")");
        return v;
    }
    return gen_.draw(n);
}

bool HeadlessScreen::confirm(const std::string& text) {
    last_question = text;
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

bool HeadlessScreen::load_picture(Img, const std::string& path) {
    // Only the file is checked; no picture is kept.
    return check_file(path).ok();
}

}  // namespace sol
