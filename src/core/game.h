// The one game object: the hero's record, the transient fields, the tables, the window
// model and the ports. Every handler is a plain function over it.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/words.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/window.h"
#include "io/codec.h"
#include "io/files.h"

namespace sol {

struct Game {
    Game(Random& rng, Screen& screen, Audio& audio, std::filesystem::path root);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Tmy my;
    Transient t;
    Tables tables;
    Window w;
    StoryScene scene;

    Random& rng;
    Screen& screen;
    Audio& audio;
    std::filesystem::path root;  // the folder that holds dat/ and cg/
    // The folder of my.dat and 投稿.txt when they are not kept in the game folder (an
    // installed game); empty for a game folder: dat/my.dat and 投稿.txt there.
    std::filesystem::path saves;

    bool startup_failed = false;  // the tables cannot run the game: start-up stops
    std::vector<i32> stories;     // scenes played so far this run, in order
    std::string bak_file;         // the picture last loaded into bak

    // What start-up read from my.dat beyond the record: the name's own CP932 bytes with the
    // text they read as (while the name is that text, they are written back unchanged), and
    // whether the file held fewer lines than the record (it is then kept as my.dat.short,
    // and my.dat.bak is left alone for the run).
    std::string saved_name_cp932, saved_name_utf8;
    bool save_was_short = false, short_kept = false;
    // The file at my.dat that this run read or last wrote (nothing known: none was there),
    // set once start-up has read the save: a save finding another file there keeps it
    // aside. Unset, a save replaces what is there (tools, and tests that build a game).
    std::optional<FileId> save_known;
    // The player chose at start to play on without saving (the save's folder cannot be
    // written): closing and death save nothing.
    bool saving_off = false;
    bool quit_at_start = false;  // the player chose at start to quit instead
    // Called before every system call of a save of my.dat: a test stops the save there.
    std::function<void(const char*)> save_step;

    // The language played: nullptr is Japanese, the game's own words; otherwise the
    // catalogue of another language and its tables, shown in place of the Japanese ones
    // (the rules, the save and the ranking file always read `tables`).
    const Words* words = nullptr;
    std::unique_ptr<const Tables> shown_tables;
    std::string shown_dir;  // its folder in dat/ ("en"), with its tables and scenes; empty: none
    // A text of the game in the language played; a template with its placeholders filled.
    const char* tr(const char* key) const { return sol::tr(words, key); }
    std::string say(const char* tmpl, std::initializer_list<Arg> args) const {
        return fill(tr(tmpl), args);
    }
    // The tables as the player reads them.
    const Tables& shown() const { return shown_tables ? *shown_tables : tables; }

    // The transcript, one event a line; empty in the game itself.
    std::function<void(std::string_view)> trace;

    // One draw uniform 0..n-1; R(0) and R(1) give 0.
    i32 R(i32 n);
    void repaint() { screen.repaint(); }
    void pause(int ms);

    // Paths of a file in dat/ or cg/ (built as plain text: they are asked for on every sound).
    std::string dat(std::string_view name) const { return in(root, "/dat/", name); }
    std::string cg(std::string_view name) const { return in(root, "/cg/", name); }
    static std::string in(const std::filesystem::path& root, std::string_view sub,
                          std::string_view name) {
        std::string s;
        s.reserve(root.native().size() + sub.size() + name.size());
        s.append(root.native()).append(sub).append(name);
        return s;
    }

    // The save file, the ranking file, and the save's name as messages give it.
    std::filesystem::path save_file() const {
        return saves.empty() ? root / "dat" / "my.dat" : saves / "my.dat";
    }
    std::filesystem::path ranking_file() const {
        return (saves.empty() ? root : saves) / "投稿.txt";
    }
    std::string save_name() const { return saves.empty() ? "dat/my.dat" : save_file().string(); }

    // The dialogs, traced: a Yes/No question, a message with OK, an error box.
    bool confirm(const std::string& text, bool default_no = false);
    void info(const std::string& text);
    void error(const std::string& text);

    // Writes one transcript line "kind text" when a transcript is kept.
    void note(std::string_view kind, std::string_view text = {});
    bool tracing() const { return static_cast<bool>(trace); }

    // Typewriters and flashes trace themselves as one event; their own pauses stay quiet.
    int quiet = 0;

    // Kept from call to call so that the same work is not done twice: the CP932 forms of the
    // messages typed so far (the game types the same few hundred over and over), and the
    // text buffers of the status refresh.
    std::unordered_map<std::string, std::shared_ptr<const TypedText>> typed_texts;
    struct StatusBuffers {
        std::string text, tochi, line, hp;
        // the templates of the panel, each cut once
        Filler combo, rank, hp_line, status, gold, stones, enemy, magic, land_line;
    } status_buffers;
};

// A transcript text: line breaks written as \r, quotes as \".
std::string transcript_text(std::string_view text);

}  // namespace sol
