// A hero in a fight with a scripted enemy, and views of the transcript for battle tests.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combat/combat.h"
#include "fixture.h"

namespace sol::test {

struct Draw {
    i32 n, v;  // R(n) gives v
};

// Battle helpers over a fixture that has `g`, `rng` and `log`.
template <class Base>
struct BattleTools : Base {
    using Base::g;
    using Base::log;
    using Base::rng;
    // An enemy stands before the hero, as a spawn leaves it.
    void fight(i32 kind, i32 lv, i32 hp, const std::string& name = "") {
        g.t.in_battle = true;
        g.t.enemy_kind = kind;
        g.t.enemy_lv = lv;
        g.t.enemy_hp = hp;
        g.t.enemy_name = name.empty() ? "敵" + std::to_string(kind) : name;
        g.w.go_b.visible = g.w.back_b.visible = g.w.tochi_b.visible = g.w.tochi_b2.visible = false;
    }
    // Scripts the draws in order; R(1) and R(0) take no scripted value, yet are drawn.
    void script(const std::vector<Draw>& ds) {
        for (const Draw& d : ds)
            if (d.n > 1) rng.script(d.v);
    }
    // The draws as the transcript shows them.
    static std::vector<std::string> draw_lines(const std::vector<Draw>& ds) {
        std::vector<std::string> out;
        out.reserve(ds.size());
        for (const Draw& d : ds)
            out.push_back("draw R(" + std::to_string(d.n) + ")=" + std::to_string(d.v));
        return out;
    }
    std::vector<std::string> drawn() const { return only("draw "); }
    // The typed and pushed messages, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("type ", 0) == 0 || l.rfind("push ", 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // The index of the first transcript line equal to `line`, or -1.
    int at(const std::string& line) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return int(i);
        return -1;
    }
};

using BattleFixture = BattleTools<GameFixture>;

// Appends b to a.
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace sol::test
