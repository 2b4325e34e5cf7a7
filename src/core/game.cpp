#include "core/game.h"

namespace sol {

Game::Game(Random& r, Screen& s, Audio& a, std::filesystem::path rt)
    : rng(r), screen(s), audio(a), root(std::move(rt)) {}

namespace {

// The transcript lines of a draw and of a pause, built apart from the draw and the pause
// themselves: they are made only when a transcript is kept, and a game draws and pauses
// many times a press.
[[gnu::noinline, gnu::cold]] void note_draw(Game& g, i32 n, i32 v) {
    g.write_note("draw", "R(" + std::to_string(n) + ")=" + std::to_string(v));
}

[[gnu::noinline, gnu::cold]] void note_pause(Game& g, int ms) {
    g.write_note("pause", std::to_string(ms));
}

}  // namespace

i32 Game::R(i32 n) {
    const i32 v = n <= 1 ? 0 : rng.draw(n);
    if (tracing()) note_draw(*this, n, v);
    return v;
}

void Game::pause(int ms) {
    if (quiet == 0 && tracing()) note_pause(*this, ms);
    screen.pause(ms);
}

bool Game::confirm(const std::string& text, bool default_no) {
    bool yes = default_no ? screen.confirm_default_no(text) : screen.confirm(text);
    if (tracing()) note("confirm", transcript_text(text) + (yes ? " -> yes" : " -> no"));
    return yes;
}

void Game::info(const std::string& text) {
    if (tracing()) note("info", transcript_text(text));
    screen.info(text);
}

void Game::error(const std::string& text) {
    if (tracing()) note("error", transcript_text(text));
    screen.error(text);
}

void Game::write_note(std::string_view kind, std::string_view text) {
    if (!trace.write) return;
    std::string line(kind);
    if (!text.empty()) {
        line += ' ';
        line += text;
    }
    trace.write(line);
}

std::string transcript_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace sol
