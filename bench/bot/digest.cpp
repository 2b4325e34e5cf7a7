/*
 * Reduces a game's state to one running 64-bit number. Every value ends in word(), which mixes it
 * into h_; text() and control() break strings and controls into such words, while state() and
 * file() choose what goes in. Order counts as well as value, so adding or moving a fold changes
 * the digest of the same play.
 */
#include "bot/digest.h"

#include <cstring>

namespace bot {

// From the same h_, two different values always give different results: the xor, the odd
// multiplier and the shifted xor can each be undone in 64 bits.
void Digest::word(std::uint64_t v) {
    h_ ^= v;
    h_ *= 0x100000001B3ULL;
    h_ ^= h_ >> 29;
}

// The length goes first, then 8-byte blocks, then a zero-padded remainder: 11 bytes give word(11),
// one full block and a word with the last 3.
void Digest::text(std::string_view s) {
    word(s.size());
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, s.data() + i, 8);
        word(v);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, s.data() + i, s.size() - i);
    word(rest);
}

void Digest::control(const sol::Control& c) {
    word(std::uint64_t(c.visible) | std::uint64_t(c.enabled) << 1);
    text(c.caption);
    word(std::uint64_t(c.color) << 32 | c.bgcolor);
    // The 32-bit cast keeps a negative low half from sign-extending over the high one: left 3, top
    // -1 packs as 0x00000003FFFFFFFF.
    word(std::uint64_t(std::uint32_t(c.left)) << 32 | std::uint32_t(c.top));
    word(std::uint64_t(std::uint32_t(c.width)) << 32 | std::uint32_t(c.height));
    word(std::uint64_t(std::uint32_t(c.progress)) << 32 | std::uint32_t(c.max_value));
    word(c.rows.size());
    for (const std::string& r : c.rows) text(r);
    word(std::uint64_t(std::uint32_t(c.selected)) << 32 | std::uint32_t(c.row));
}

void Digest::state(const sol::Game& g, long long clock_ms) {
    const sol::Tmy& m = g.my;
    text(m.player_name);
    for (const sol::TmyField& f : sol::kTmyFields) {
        if (f.text) continue;
        const sol::i32* p = f.read(m);
        for (int i = 0; i < f.size; ++i) word(std::uint32_t(p[i]));
    }
    const sol::Transient& t = g.t;
    text(t.enemy_name);
    for (sol::i32 v :
         {t.enemy_lv, t.enemy_hp, t.enemy_kind, sol::i32(t.in_battle), t.brain, t.pending_event,
          t.selected_item, t.offer_item, t.offer_grade, t.type_pos, t.title_phase, t.title_tick})
        word(std::uint32_t(v));
    const sol::StoryScene& s = g.scene;
    word(std::uint32_t(s.number));
    word(std::uint32_t(s.story_line));
    word(std::uint32_t(s.staff_tick));
    word(s.ended);
    word(g.trace.stories.size());
    text(g.bak_file);
    const sol::Window& w = g.w;
    text(w.caption);
    word(std::uint32_t(w.width));
    word(std::uint32_t(w.height));
    word(w.visible);
    text(w.story.caption);
    word(std::uint32_t(w.story.width));
    word(std::uint32_t(w.story.height));
    word(w.story.visible);
    sol::Window& mw = const_cast<sol::Window&>(w);
    for (const sol::ControlRow& r : sol::kControls) control(r.of(mw));
    word(std::uint64_t(clock_ms));
}

void Digest::file(bool exists, std::string_view bytes) {
    // Keeps a missing file apart from an empty one.
    word(exists);
    text(bytes);
}

}  // namespace bot
