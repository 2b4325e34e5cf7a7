// The one game object: the state of the game (the hero's record, the transient fields, the
// scene, the window model), the tables, the ports, the save slot, the display's caches and
// the trace. Every handler is a plain function over it.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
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
#include "io/text_hash.h"

namespace sol {

// What "the state of the game" is: all that a handler changes and the player can come to see
// or meet again. Two states are the same game when they compare equal.
struct State {
    Tmy my;            // the hero's record, what the save holds
    Transient t;       // the fields of the moment: the enemy, what waits for the sword, ...
    StoryScene scene;  // the scene the story window plays
    Window w;          // the window model

    bool operator==(const State&) const = default;
};

// The save slot: where the save and the ranking file live, and what start-up read from my.dat
// beyond the record.
struct SaveSlot {
    // The folder of my.dat and 投稿.txt when they are not kept in the game folder (an
    // installed game); empty for a game folder: dat/my.dat and 投稿.txt there.
    std::filesystem::path folder;
    // The name's own CP932 bytes with the text they read as (while the name is that text,
    // they are written back unchanged).
    std::string name_cp932, name_utf8;
    // Whether the file held fewer lines than the record: it is then kept as my.dat.short at
    // the first save (short_kept), and my.dat.bak is left alone for the run.
    bool was_short = false, short_kept = false;
    // The file at my.dat that this run read or last wrote (nothing known: none was there),
    // set once start-up has read the save: a save finding another file there keeps it
    // aside. Unset, a save replaces what is there (tools, and tests that build a game).
    std::optional<FileId> known;
    std::string known_bytes;  // and its bytes
    // The player chose at start to play on without saving (the save's folder cannot be
    // written): closing and death save nothing.
    bool saving_off = false;
    // Called before every system call of a save of my.dat: a test stops the save there.
    std::function<void(const char*)> step;
    // What the save and the ranking file are written through: the system's own calls, or a
    // folder in memory for the benchmark bot.
    Disk* disk = &system_disk();

    // Kept by the save (session/save.cpp) from save to save so that the same work is not done
    // twice, as a hero dies often and every death saves: the text of the last save with the
    // numbers it was built from, and where my.dat is. Nothing else reads them.
    struct Kept {
        // The text, where each of its pieces starts in it, and the numbers it shows, all
        // fields' entries in file order; the room the next text is built in, and where its
        // pieces start.
        std::string text;
        std::vector<std::uint32_t> at, next_at;
        std::vector<i32> numbers;
        std::vector<char> room;
        bool valid = false;
        // The CP932 form of the name last converted, and the text it was converted from.
        std::string name_utf8, name_cp932;
        bool name_valid = false;
        // my.dat's folder and file name, and the game folder and save folder they were found
        // from.
        std::string dir, file, for_root, for_folder;
        bool place_valid = false;
    } kept;
};

// Kept by the display (screen/display.cpp) from call to call so that the same work is not
// done twice: the CP932 forms of the messages typed so far (the game types the same few
// hundred over and over), and the text buffers of the status refresh. Nothing else reads them.
struct DisplayCaches {
    // A message is typed at nearly every press: it is told from the others by its length and
    // four words of it (its start, its end and two between, which take in the whole of a
    // message of up to 32 bytes), cheaper than a hash of every byte; the few that share them
    // are told apart by their whole text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return sampled_hash(s, 8, [](std::size_t n) {
                return std::array<std::size_t, 4>{0, (n - 8) / 3, (n - 8) / 3 * 2, n - 8};
            });
        }
    };
    std::unordered_map<std::string, std::shared_ptr<const TypedText>, TextHash, std::equal_to<>>
        typed_texts;
    struct StatusBuffers {
        std::string text, tochi, line, hp;
        // the templates of the panel in another language, each cut once
        Filler combo, rank, hp_line, status, gold, stones, enemy, magic, land_line;
        // What a caption was built from the last time (its numbers and the table texts it
        // shows) and what it was built to: a refresh rebuilds it only when they change.
        struct Built {
            std::array<i32, 10> nums{};
            std::string t1, t2;
            std::string text;
            bool valid = false;
        };
        struct {
            Built combo, rank, tochi, land, gold, stones, enemy, magic;
            Built head, hp, tail;  // the status text's three parts
            Built state;           // and the whole of it
        } built;
        // Whether an ordinary and a rare item are held, as last worked out, and how many
        // chances the item counts had had to change then.
        std::uint64_t items_changes = 0;
        bool items_valid = false, ordinary = false, rare = false;
        // Every number the last refresh read or wrote, as it left them, when a refresh run
        // again on them would change nothing (settled): while they and the captions are
        // still as it left them, a refresh has nothing to do.
        std::array<std::int64_t, 64> settled{};
        bool is_settled = false;
        // In another language, the captions it filled and the shown tables' texts it read.
        static constexpr std::size_t kFilled = 7;
        std::array<std::string, kFilled> filled;
        std::array<std::string, 5> shown_texts;
    } status;
};

// The transcript, one event a line (empty in the game itself), and what only a test reads.
struct Trace {
    std::function<void(std::string_view)> write;
    std::vector<i32> stories;  // scenes played so far this run, in order
};

struct Game : State {
    Game(Random& rng, Screen& screen, Audio& audio, std::filesystem::path root);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Tables tables;

    Random& rng;
    Screen& screen;
    Audio& audio;
    std::filesystem::path root;  // the folder that holds dat/ and cg/
    SaveSlot slot;

    bool startup_failed = false;  // the tables cannot run the game: start-up stops
    bool quit_at_start = false;   // the player chose at start to quit instead
    std::string bak_file;         // the picture last loaded into bak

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

    DisplayCaches display;
    Trace trace;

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

    // The same paths built into one buffer kept from call to call, so that asking for a
    // sound or a picture, as nearly every press does, costs no allocation. Valid until the
    // next call.
    const std::string& dat_path(std::string_view name) { return in_buffer("/dat/", name); }
    const std::string& cg_path(std::string_view name) { return in_buffer("/cg/", name); }
    const std::string& in_buffer(std::string_view sub, std::string_view name) {
        return path_buffer.assign(root.native()).append(sub).append(name);
    }
    std::string path_buffer;

    // The save file, the ranking file, and the save's name as messages give it.
    std::filesystem::path save_file() const {
        return slot.folder.empty() ? root / "dat" / "my.dat" : slot.folder / "my.dat";
    }
    std::filesystem::path ranking_file() const {
        return (slot.folder.empty() ? root : slot.folder) / "投稿.txt";
    }
    std::string save_name() const {
        return slot.folder.empty() ? "dat/my.dat" : save_file().string();
    }

    // The dialogs, traced: a Yes/No question, a message with OK, an error box.
    bool confirm(const std::string& text, bool default_no = false);
    void info(const std::string& text);
    void error(const std::string& text);

    // Writes one transcript line "kind text" when a transcript is kept.
    void note(std::string_view kind, std::string_view text = {}) {
        if (tracing()) write_note(kind, text);
    }
    bool tracing() const { return static_cast<bool>(trace.write); }
    // Writes the line: only while a transcript is kept.
    void write_note(std::string_view kind, std::string_view text);

    // Typewriters and flashes trace themselves as one event; their own pauses stay quiet.
    int quiet = 0;
};

// A transcript text: line breaks written as \r, quotes as \".
std::string transcript_text(std::string_view text);

}  // namespace sol
