// How many presses a second the real rules take: a bot walks the road, fights with the
// sword, buys and builds up land, sleeps at its inns, is reborn at its temples, uses its
// items and dies, on a virtual clock (pauses cost nothing), on one core.
//   solberion-bench-bot [GAME_DIR] [PRESSES] [RUNS] [--check] [--digest]
// With --check it is the soak: the invariants of bot/invariants.h after every press. With
// --digest each run prints one digest of the whole state after every press and of the save
// files at its end (bot/digest.h): a change that keeps every seed's digest played the same.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/clicks.h"
#include "bot/digest.h"
#include "bot/invariants.h"
#include "character/rebirth.h"
#include "core/headless.h"
#include "core/new_game.h"
#include "core/plots.h"
#include "core/random.h"
#include "io/files.h"
#include "io/memory_disk.h"
#include "screen/display.h"
#include "session/language.h"

namespace {

// A screen that only keeps the virtual clock: drawing and dialogs cost nothing, and it shows
// no frames, so a typed message or a flash is one pause.
struct BenchScreen : sol::NullScreen {
    long long clock_ms = 0;
    void pause(int ms) override { clock_ms += ms; }
    bool shows_frames() const override { return false; }
};

// Sound that only counts the deaths it is asked to play.
struct BenchAudio : sol::NullAudio {
    long long deaths = 0;
    void play_sound(const std::string& path) override {
        deaths += path.size() >= 7 && path.compare(path.size() - 7, 7, "die.wav") == 0;
    }
};

bool usable(const sol::Control& c) {
    return c.visible && c.enabled;
}

// What the bot presses: it answers offers yes and no by turns; in battle it heals when low
// and fires its extra now and then; on the road it leaves traps and mines behind with the
// back button, steps back now and then, warps now and then, and otherwise walks on or swings.
const char* choose(const sol::Game& g, long long i) {
    const sol::Window& w = g.w;
    const sol::Tmy& m = g.my;
    if (w.yes_box.visible) return i % 2 == 0 ? "Button32" : "Button33";
    if (g.t.in_battle) {
        if (usable(w.magic_b) && m.mp >= 2 && m.hp <= m.max_hp / 3) return "magic_b";
        if (usable(w.hatena_b) && m.mp >= 5 && i % 8 == 0) return "hatena_b";
        return "ken_b";
    }
    if (usable(w.hatena_b) && m.mp >= 5 && i % 97 == 0) return "hatena_b";
    const sol::i32 pending = g.t.pending_event;
    const bool back = w.back_b.visible;
    if (back && (pending == 1 || pending == 2 || pending == 4)) return "back_b";
    if (pending != 0) return "ken_b";
    if (back && i % 16 == 0) return "back_b";
    return "go_b";
}

struct Run {
    double presses_per_second;
    long long presses, battles, deaths, virtual_ms, land, items_used, rebirths;
    std::string failure;
    std::uint64_t digest = 0;
};

// Every so often the bot opens the item box, picks a row, presses OK and closes the box, one
// press a step; a walk closes the box too. Returns false when it is not its turn.
struct ItemHand {
    int step = 0;
    bool act(sol::Game& g, long long i, long long& used) {
        sol::Window& w = g.w;
        if (step == 0) {
            if (i % 16 != 5 || w.yes_box.visible || !(w.item_b.visible || w.item_b2.visible))
                return false;
            const bool rare = !w.item_b.visible || (w.item_b2.visible && i % 32 == 5);
            sol::press(g, rare ? "item_b2" : "item_b");
            step = w.list_box.visible ? 1 : 0;
            return true;
        }
        if (!w.list_box.visible) {  // a walk or the end of a battle closed it
            step = 0;
            return false;
        }
        if (step == 1 && !w.list_l.rows.empty()) {
            sol::select(g, w.list_l.rows[std::size_t(i) % w.list_l.rows.size()]);
            step = 2;
        } else if (step == 2) {
            const sol::i32 before = std::as_const(g.my).item_count[std::size_t(g.t.selected_item)];
            sol::press(g, "Button30");
            used += std::as_const(g.my).item_count[std::size_t(g.t.selected_item)] != before;
            step = 3;
        } else {
            sol::press(g, "BitBtn5");
            step = 0;
        }
        return true;
    }
};

// At a temple, now and then, the bot opens the rebirth box, takes one of the jobs it is
// shown and can pay for (the question answered yes), and closes the box, one press a step.
// While the box is open it is always the bot's turn: nothing else can be pressed.
struct RebirthHand {
    int step = 0;
    bool act(sol::Game& g, long long i, long long& reborn) {
        sol::Window& w = g.w;
        if (step == 0) {
            const sol::i32 code = sol::plot_here(g.my);
            if (i % 8 != 3 || code < 10 || code > 12 || g.my.stones < 1 ||
                !sol::press(g, "tochi_b").empty())
                return false;
            step = 1;
            return true;
        }
        if (step == 1) {
            const sol::JobOffer* pick[27];
            std::size_t n = 0;
            for (const sol::JobOffer& o : sol::kJobOffers)
                if (o.need <= g.my.stones && w.blocked(*w.find(o.button)).empty()) pick[n++] = &o;
            step = 2;
            if (n > 0) {
                // the jobs that open the road's gates come first: 従者 for the 201 m door,
                // ＜レイディ＞ for the 401 m hold, each until it has gained a job level
                std::size_t at = std::size_t(i) % n;
                for (std::size_t k = 0; k < n; ++k)
                    if ((pick[k]->job == sol::Job::squire || pick[k]->job == sol::Job::lady) &&
                        g.my.job_lv[std::size_t(pick[k]->job)] <= 1 && g.my.job != pick[k]->job)
                        at = k;
                const sol::JobOffer& o = *pick[at];
                sol::press(g, o.button);
                reborn += g.my.job == o.job;
                return true;
            }
        }
        sol::press(g, "Button14");
        step = 0;
        return true;
    }
};

// While a scene plays the bot reads it through: OK line by line and the staff roll's ticks,
// and now and then it closes the window with its close box. While the story window is up
// nothing else can be pressed.
bool story_hand(sol::Game& g, long long i) {
    const sol::StoryWindow& s = g.w.story;
    if (!s.visible) return false;
    if (s.ok_b.visible && i % 61 != 7) {
        sol::press(g, "story.ok_b");
    } else if (s.Timer1.enabled && i % 1999 != 7) {
        sol::press(g, "story.Timer1");
    } else {
        sol::close_story(g);
    }
    return true;
}

// Between battles the bot deals in land: it buys the plot under its feet when it can pay,
// sleeps at its own inns when hurt, builds up what it can afford, and calls up the devil of a
// castle. The questions are answered yes.
const char* land_press(const sol::Game& g) {
    const sol::Tmy& m = g.my;
    const sol::Window& w = g.w;
    if (g.t.in_battle || g.t.pending_event != 0 || w.yes_box.visible) return nullptr;
    const sol::i32 code = sol::plot_here(m);
    if (w.tochi_b2.visible && m.gold > 4 * m.distance * code + 1) return "tochi_b2";
    if (!w.tochi_b.visible) return nullptr;
    if (code == 0 && m.gold > 3 * m.distance + 1) return "tochi_b";
    if (code >= 1 && code <= 8 && m.hp <= m.max_hp / 2 && m.gold >= m.lv * 8) return "tochi_b";
    if (code == 31) return "tochi_b";
    return nullptr;
}

// The soak: with `checks` on, every press is followed by the invariant checks, and a
// refused press is a failure instead of a new game.
Run run_bot(const char* root, long long presses, std::uint32_t seed, bot::Invariants* checks,
            bot::Digest* digest, sol::MemoryDisk& disk, bool english) {
    sol::SeededRandom rng(seed);  // nothing is scripted: the draws straight from the seed
    BenchScreen screen;
    BenchAudio audio;
    sol::Game g(rng, screen, audio, root);
    g.slot.disk = &disk;
    if (english && !sol::set_language(g, sol::Lang::en).empty()) std::exit(2);
    sol::load_tables(g.tables, g.root / "dat");
    sol::load_shown_tables(g);
    sol::new_game(g);
    g.w.start_box.visible = false;
    Run r{};
    ItemHand hand;
    RebirthHand temple;
    // the press before the refresh, as the checks see it
    const char* last = "";
    sol::i32 before = g.my.distance;
    long long deaths_before = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (long long i = 0; i < presses; ++i) {
        if (digest) digest->state(g, screen.clock_ms);
        sol::refresh_status(g);  // the 10 ms timer runs between two presses
        if (digest) digest->state(g, screen.clock_ms);
        if (checks && i > 0) {
            const std::string broken =
                checks->after_press(g, i, last, before, audio.deaths != deaths_before);
            if (!broken.empty()) {
                r.failure = "press " + std::to_string(i) + " (" + last + " at " +
                            std::to_string(before) + " m): " + broken;
                r.presses = i;
                break;
            }
        }
        before = g.my.distance;
        deaths_before = audio.deaths;
        const bool battle = g.t.in_battle;
        if (story_hand(g, i) || temple.act(g, i, r.rebirths) || hand.act(g, i, r.items_used)) {
            last = "a hand's press";
            r.battles += !battle && g.t.in_battle;
            continue;
        }
        const char* what = land_press(g);
        r.land += what != nullptr;
        if (!what) what = choose(g, i);
        last = what;
        const std::string_view refused = sol::press(g, what);
        if (!refused.empty()) {
            if (checks) {
                r.failure = "press " + std::to_string(i) + ": " + what + " refused (" +
                            std::string(refused) + ")";
                r.presses = i;
                break;
            }
            // nothing to press: a hero at the end of the road starts again
            sol::new_game(g);
            g.t = sol::Transient{};
            g.w = sol::Window{};
            g.w.start_box.visible = false;
        }
        r.battles += !battle && g.t.in_battle;
    }
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    if (r.failure.empty()) r.presses = presses;
    r.deaths = audio.deaths;
    r.presses_per_second = double(r.presses) / s;
    r.virtual_ms = screen.clock_ms;
    if (digest) {
        digest->state(g, screen.clock_ms);
        const std::string save = g.save_file().string();
        for (const std::string& p :
             {save, save + ".bak", save + ".short", g.ranking_file().string()}) {
            const sol::FileRead f = disk.read(p);
            digest->file(f.ok(), f.bytes);
        }
        r.digest = digest->value();
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto flag = [&](const char* name) {
        auto at = std::find(args.begin(), args.end(), name);
        if (at == args.end()) return false;
        args.erase(at);
        return true;
    };
    const bool check = flag("--check");
    const bool digest = flag("--digest");
    // --lang en: the same game with every text in English
    bool english = false;
    if (auto l = std::find(args.begin(), args.end(), "--lang");
        l != args.end() && l + 1 != args.end()) {
        english = l[1] == "en";
        args.erase(l, l + 2);
    }
    // The bot dies and the game saves at every death: its save is kept in a folder in memory,
    // behind the game's own save routine, so the player's save is never touched and the
    // kernel is not what is measured. The tables are read from the game folder as they are.
    const std::filesystem::path game = args.size() > 0 ? args[0] : "build/game";
    long long presses = args.size() > 1 ? std::atoll(args[1].c_str()) : 1000000;
    int runs = args.size() > 2 ? std::atoi(args[2].c_str()) : 5;
    int failures = 0;
    std::vector<double> rates;
    for (int i = 0; i < runs; ++i) {
        // each run starts from the game's own save, whatever the run before it left
        sol::MemoryDisk disk;
        disk.add_folder(game.string());
        disk.add_folder((game / "dat").string());
        const sol::FileRead start = sol::read_file(game / "dat" / "my.dat");
        if (start.ok()) disk.put((game / "dat" / "my.dat").string(), start.bytes);
        bot::Invariants inv;
        bot::Digest dig;
        Run r = run_bot(game.c_str(), presses, 1000 + i, check ? &inv : nullptr,
                        digest ? &dig : nullptr, disk, english);
        rates.push_back(r.presses_per_second);
        std::printf(
            "run %d: %.0f presses/s (%lld presses, %lld battles, %lld deaths, %lld on land, %lld "
            "items used, %lld rebirths, %.1f h of play)\n",
            i + 1, r.presses_per_second, r.presses, r.battles, r.deaths, r.land, r.items_used,
            r.rebirths, r.virtual_ms / 3600000.0);
        std::printf("  save steps in memory: %.3f a press\n",
                    double(disk.steps) / double(std::max(r.presses, 1LL)));
        if (digest)
            std::printf("  digest (seed %d): %016llx\n", 1000 + i, (unsigned long long)r.digest);
        if (!check) continue;
        std::printf(
            "  checks: %lld, round trips: %lld, death saves read back: %lld, longest battle: %lld "
            "presses, farthest: %d m\n",
            inv.checks, inv.round_trips, inv.death_saves, inv.longest_battle, inv.farthest);
        for (const auto& gate : inv.gates)
            std::printf("  gate %d m: %s\n", gate.at,
                        gate.passed ? "passed"
                        : gate.met  ? "met, held"
                                    : "not reached");
        std::printf("  end of the road: %s\n", inv.reached_end ? "reached" : "not reached");
        if (!r.failure.empty()) {
            ++failures;
            std::printf("  FAILED at %s\n", r.failure.c_str());
        }
    }
    std::sort(rates.begin(), rates.end());
    std::printf("median: %.0f presses/s\n", rates[rates.size() / 2]);
    if (check) std::printf("soak: %d passed, %d failed\n", runs - failures, failures);
    return failures == 0 ? 0 : 1;
}
