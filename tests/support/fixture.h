// A game on headless ports with a transcript, small tables and scripted draws.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/headless.h"
#include "core/new_game.h"
#include "screen/display.h"

namespace sol::test {

// Small tables that meet every need of the draws: enemy 0 "スライム", items of every kind
// range, a few names and ranks.
inline void fill_small_tables(Tables& t) {
    for (int i = 0; i < 100; ++i) t.enemy_names[i] = "敵" + std::to_string(i);
    for (int i = 2; i <= 8; ++i) t.inn_names[i] = "宿" + std::to_string(i);
    for (int i = 0; i < 10; ++i) t.rank_names[i] = "ランク" + std::to_string(i);
    for (int i = 0; i < 70; ++i) t.random_names[i] = "勇者" + std::to_string(i);
    for (int i = 0; i < 20; ++i) t.sword_names[i] = "剣" + std::to_string(i);
    for (int i = 0; i < 10; ++i) t.magic_names[i] = "魔法" + std::to_string(i);
    t.staff_lines[0] = "staff";
    t.staff_lines[1] = "end";
    for (int i = 0; i < 28; ++i) t.job_names[i] = "職" + std::to_string(i);
    const i32 kinds[] = {0, 1, 2, 10, 11, 13, 15, 51, 52, 53, 54, 100, 150, 200, 300, 400};
    int i = 0;
    for (i32 k : kinds) {
        TItem& it = t.item_table[i++];
        it.name = "品" + std::to_string(k);
        it.about = "説明";
        it.kind = k;
        it.value = 10;
    }
}

// A game on the screen S, its hero as after NEW GAME, its transcript in `log`.
template <class S>
struct GameOn : ::testing::Test {
    ScriptedRandom rng;
    S screen;
    NullAudio audio;
    Game g{rng, screen, audio, "/nonexistent"};
    std::vector<std::string> log;

    explicit GameOn(std::uint32_t seed = 12345) : rng(seed) {
        g.trace.write = [this](std::string_view l) { log.emplace_back(l); };
        fill_small_tables(g.tables);
        // a hero on the road, as after NEW GAME
        rng.script(0);
        new_game(g);
        g.w.start_box.visible = false;
        g.w.Timer2.enabled = false;
        log.clear();
    }

    void draws(std::initializer_list<i32> vs) {
        for (i32 v : vs) rng.script(v);
    }
    // The transcript without the draws, for checking what a player sees and hears.
    std::vector<std::string> seen() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("draw ", 0) != 0) out.push_back(l);
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
};

using GameFixture = GameOn<HeadlessScreen>;

// A change made behind a settled status panel's back, outside the rules' usual paths (a
// test, the replay driver's set, a language's tables).
struct PanelChange {
    const char* name;
    std::function<void(Game&)> set_up;  // before the panel settles
    std::function<void(Game&)> change;
};
#define PANEL_CHANGE(n, set_up, change)                     \
    PanelChange {                                           \
        n, [](Game& g) { set_up; }, [](Game& g) { change; } \
    }

// The panel settled after set_up, then the change: the refresh after it leaves the game as
// a refresh with nothing kept from before would have (what it skips, it skips only when
// nothing has changed).
inline void expect_panel_sees(Game& g, const PanelChange& c) {
    c.set_up(g);
    refresh_status(g);
    refresh_status(g);
    ASSERT_TRUE(g.display.status.is_settled);
    c.change(g);
    const Tmy m = g.my;
    const Window w = g.w;
    const Transient t = g.t;
    const Tables tables = g.tables;
    refresh_status(g);
    const Tmy kept_m = g.my;
    const Window kept_w = g.w;
    const TextTable kept_jobs = g.tables.job_names;
    g.my = m;
    g.w = w;
    g.t = t;
    g.tables = tables;
    g.display.status = {};
    refresh_status(g);
    EXPECT_EQ(g.my, kept_m);
    EXPECT_EQ(g.w, kept_w);
    EXPECT_EQ(g.tables.job_names, kept_jobs);
}

}  // namespace sol::test
