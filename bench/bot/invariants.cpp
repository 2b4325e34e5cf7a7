/*
 * Tests one game state against the rules of play and returns a text for the first one broken.
 * Range checks come first, then the battle's buttons, then the save text written and read back,
 * and last the progress records. A failure returns at once, so farthest, the gates and reached_end
 * advance only on a press that passed everything. The battle streak carries over between calls, so
 * one object must follow one run, press by press.
 */
#include "bot/invariants.h"

#include <string_view>

#include "io/files.h"
#include "io/reader.h"
#include "session/save.h"

namespace bot {
namespace {

constexpr long long kLongestBattle = 100000;  // presses: a battle that lasts longer never ends
constexpr long long kRoundTripEvery = 1000;

std::string over(const char* what, sol::i32 v, sol::i32 max) {
    return std::string(what) + " " + std::to_string(v) + " above its maximum " +
           std::to_string(max);
}

}  // namespace

std::string Invariants::after_press(const sol::Game& g, long long press, const char* pressed,
                                    sol::i32 before, bool died) {
    ++checks;
    const sol::Tmy& m = g.my;
    const sol::Window& w = g.w;
    if (m.hp > m.max_hp) return over("HP", m.hp, m.max_hp);
    if (m.mp > m.max_mp) return over("MP", m.mp, m.max_mp);
    if (m.food > m.food_max) return over("food", m.food, m.food_max);
    if (m.distance < 1 || m.distance > 500)
        return "distance " + std::to_string(m.distance) + " outside 1..500";
    for (std::size_t i = 0; i < m.item_count.size(); ++i)
        if (m.item_count[i] < 0 || m.item_count[i] > 99)
            return "item_count[" + std::to_string(i) + "] " + std::to_string(m.item_count[i]) +
                   " outside 0..99";

    // A battle hides the road's buttons and offers the sword; nothing else does both. (The
    // upgrade button is not counted: the status refresh shows it on an own plot, even in a
    // battle.)
    const bool road_hidden = !w.go_b.visible && !w.back_b.visible;
    const bool sword = w.blocked(w.ken_b).empty();
    // Tested in both directions: a battle needs both signs, while outside one either may hold
    // alone, such as hidden road buttons with the sword blocked too.
    if (g.t.in_battle != (road_hidden && sword))
        return std::string(g.t.in_battle ? "in battle" : "out of battle") + " with go_b " +
               (w.go_b.visible ? "shown" : "hidden") + ", back_b " +
               (w.back_b.visible ? "shown" : "hidden") + " and the sword " +
               (sword ? "pressable" : "not pressable");
    battle_presses_ = g.t.in_battle ? battle_presses_ + 1 : 0;
    if (battle_presses_ > longest_battle) longest_battle = battle_presses_;
    // The 100000th press in a row of one battle still passes; the 100001st fails.
    if (battle_presses_ > kLongestBattle)
        return "a battle has lasted " + std::to_string(battle_presses_) + " presses";

    if (press % kRoundTripEvery == 0) {
        ++round_trips;
        // Reading into a fresh record makes a value lost from the save text show as a difference,
        // unless it equals the default.
        sol::Tmy back;
        const std::string text = sol::save_text(m);
        sol::read_save(back, text, "dat/my.dat");
        if (!(back == m)) return "the save and load round trip changed the record";
    }
    if (died) {
        ++death_saves;
        sol::FileRead f = g.slot.disk->read(g.save_file());
        if (!f.ok()) return "the death's save cannot be read: " + sol::fault_text(f);
        sol::Tmy saved;
        try {
            const sol::SaveRead got = sol::read_save(saved, f.bytes, "dat/my.dat");
            if (got.short_file) return "the death's save is short";
            // The file is compared with its own contents written again, using the name bytes just
            // read, and not with the live record.
            if (sol::save_text(saved, &got.name_cp932) != f.bytes)
                return "the death's save is not as the game writes it";
        } catch (const sol::LoadError& e) {
            return std::string("the death's save does not read: ") + e.what();
        }
    }

    if (m.distance > farthest) farthest = m.distance;
    if (std::string_view(pressed) == "go_b") {
        // A go_b press at 200 m meets the 201 m gate, and passes it only if the hero then stands
        // at 201. Both flags stay set, so a gate that held once can still be passed later.
        for (Gate& gate : gates) {
            if (before != gate.at - 1) continue;
            gate.met = true;
            gate.passed = gate.passed || m.distance == gate.at;
        }
        reached_end = reached_end || (before == 500 && m.distance == 500);
    }
    return {};
}

}  // namespace bot
