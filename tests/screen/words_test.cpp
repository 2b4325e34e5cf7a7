// The game's words in another language: templates filled alike in both languages, the
// Japanese game untouched, and the captions the rules read kept Japanese in the model and
// translated only where they are drawn.
#include <map>

#include "character/rebirth.h"
#include "core/captions.h"
#include "core/plots.h"
#include "fixture.h"

namespace sol::test {
namespace {

// A catalogue of a few entries; every other text stays as it is, as gettext's does.
struct FakeWords : Words {
    std::map<std::string, std::string> entries;
    mutable int looked_up = 0;
    // A miss returns the caller's own pointer. A hit returns a pointer into the map, which stays
    // good as long as that entry is neither changed nor removed.
    const char* look_up(const char* key) const override {
        ++looked_up;
        auto it = entries.find(key);
        return it == entries.end() ? key : it->second.c_str();
    }
};

struct FillCase {
    const char* name;
    const char* tmpl;
    std::string want;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// The same two values go into every template, so the cases differ only in their text. A value the
// template does not use is ignored, and an unknown name or an unclosed brace is copied through
// unchanged.
TEST_P(Fill, ReplacesEachPlaceholderByItsValue) {
    EXPECT_EQ(fill(GetParam().tmpl, {{"n", "12"}, {"item", "パン"}}), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, Fill,
    ::testing::Values(
        FillCase{"Plain", "敵をたおした!", "敵をたおした!"},
        FillCase{"NumberFirst", "{n}ダメージくらった", "12ダメージくらった"},
        FillCase{"Two", "【{item}】x{n}", "【パン】x12"}, FillCase{"Twice", "{n}/{n}", "12/12"},
        FillCase{"MovedByTheTranslator", "You got {n} of [{item}]", "You got 12 of [パン]"},
        FillCase{"UnknownKept", "{m} and {n}", "{m} and 12"},
        FillCase{"UnclosedKept", "HP {n} {oops", "HP 12 {oops"}, FillCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

using Words = GameFixture;

// `Words` is now the fixture's alias, which is why the catalogue type below is written
// `::sol::Words`. Comparing two `const char*` with `EXPECT_EQ` compares addresses, so an equal
// copy of the text would fail.
TEST_F(Words, JapaneseIsTheKeyItselfWithoutALookUp) {
    const char* key = "敵をたおした!";
    EXPECT_EQ(g.tr(key), key);  // the very pointer: nothing is looked up or copied
    EXPECT_EQ(g.say("{n}ダメージくらった", {{"n", "7"}}), "7ダメージくらった");
}

// A catalogue whose every entry is its own key: the templates' path with the Japanese
// texts, which must write the very bytes the Japanese game writes straight.
struct SameWords : ::sol::Words {
    const char* look_up(const char* key) const override { return key; }
};

// The state the panel is drawn from; `code` is the plot put at `distance`, where the player
// stands.
struct PanelCase {
    const char* name;
    i32 job, job_lv, distance, code, point, combo;
    bool battle;
};

class JapaneseTemplates : public GameFixture, public ::testing::WithParamInterface<PanelCase> {};

// Draws the panel twice from one state, first with no catalogue and then through the templates
// with `SameWords`, and compares the caption of every control listed in `kControls`.
TEST_P(JapaneseTemplates, AreWhatTheJapanesePanelWritesStraight) {
    const PanelCase& c = GetParam();
    g.my.job = c.job;
    g.my.job_lv[std::size_t(c.job)] = c.job_lv;
    g.my.distance = c.distance;
    g.my.land[std::size_t(c.distance)] = c.code;
    g.my.point = c.point;
    g.my.combo = c.combo;
    g.my.lv = 123;
    g.my.gold = -45;
    g.my.stones = 6;
    g.my.sword_skill = 35;
    g.my.magic_skill = 12;
    g.t.in_battle = c.battle;
    g.t.enemy_name = "敵3";
    g.t.enemy_kind = 3;
    g.t.enemy_lv = 8;
    // Saved so that the second pass starts from the same values as the first, whatever
    // `refresh_status` does to them.
    const Tmy start = g.my;
    refresh_status(g);
    const Window straight = g.w;
    SameWords same;
    g.words = &same;
    g.my = start;
    // A fresh window keeps captions of the first pass from standing in for ones the second pass
    // fails to write.
    g.w = Window{};
    refresh_status(g);
    for (const ControlRow& r : kControls) {
        // `of` takes a `Window` that can be changed, hence the cast; the control is only read
        // here.
        const Control& a = r.of(const_cast<Window&>(straight));
        EXPECT_EQ(r.of(g.w).caption, a.caption) << r.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panel, JapaneseTemplates,
    ::testing::Values(PanelCase{"Lawless", 0, 1, 12, 0, 40, 0, false},
                      PanelCase{"InnWithItsName", 3, 2, 30, 4, 15000, 5, false},
                      PanelCase{"MasterInn", 7, 5, 40, 8, 0, 9999, false},
                      PanelCase{"Swamp", 27, 4, 50, 23, 3840000, 12, true},
                      PanelCase{"BeyondTheDoorHpHidden", 20, 3, 450, 31, 999, 0, true},
                      PanelCase{"NoPlotKind", 1, 0, 60, 40, 5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An English game over Japanese data: `en` translates texts by their Japanese key, while the names
// drawn come from `shown_tables`. `g.tables` itself stays Japanese.
struct English : GameFixture {
    FakeWords en;
    English() {
        // The keys must match the game's templates byte for byte. The English status text leaves
        // out exp and MP on purpose, as a translation may drop or reorder placeholders. `{hp}` and
        // `{land}` are filled from templates that have entries of their own.
        en.entries = {
            {"◆LV:{lv} exp:{exp}/99\r\rJOB:{job} Lv:{job_lv}\r\r{hp}\r\rMP:{mp}/{max_mp}\r"
             "距離:{distance}m\r{land}",
             "LV:{lv}\r{job} {job_lv}\r{hp}\rDist:{distance}m\r{land}"},
            {"HP:{hp}/{max_hp}", "HP {hp} of {max_hp}"},
            {"無法地帯", "No Man's Land"},
            {"この土地を買う", "Buy this land"},
            {"宿屋Lv{level}\r {inn}", "Inn Lv{level}\r {inn}"},
            {"宿を取る(-{price}円)", "Stay (-{price} G)"},
            {"AKUMA {n}", "DEVIL {n}"},
            {"REA ITEM", "RARE ITEM"},
            {"{point}点 ,Rank>{rank}", "{point} pts, Rank: {rank}"},
            {"火の鳥", "Firebird"},
        };
        // Starts as a full copy, so names that are not replaced below are still shown, in
        // Japanese.
        auto shown = std::make_unique<Tables>(g.tables);
        shown->job_names[0] = "Farmer";
        shown->inn_names[3] = "Little Inn";
        shown->rank_names[0] = "Fledgling";
        shown->enemy_names[5] = "Slime";
        shown->item_table[0].name = "Bread";
        g.shown_tables = std::move(shown);
        g.words = &en;
    }
};

TEST_F(English, TheStatusPanelIsDrawnFromTheEnglishTemplateAndTables) {
    g.my.lv = 3;
    g.my.job = 0;
    g.my.hp = 9;
    g.my.max_hp = 20;
    g.my.distance = 12;
    // Plot code 3 is drawn as an inn of level 3 and takes its name from `inn_names[3]`, which
    // makes the last two lines of the panel.
    g.my.land[12] = 3;
    g.my.point = 40;
    refresh_status(g);
    EXPECT_EQ(g.w.state_l.caption, "LV:3\rFarmer 1\rHP 9 of 20\rDist:12m\rInn Lv3\r Little Inn");
    EXPECT_EQ(g.w.rank_l.caption, "40 pts, Rank: Fledgling");
}

// The caption is also what the rules read, so it stays Japanese in the model and `shown_caption`
// translates it at drawing time. Translating it in the model would break those comparisons.
TEST_F(English, TheLandButtonKeepsItsJapaneseCaptionForTheRules) {
    g.my.distance = 12;
    g.my.land[12] = 0;
    refresh_status(g);
    EXPECT_EQ(g.w.tochi_b.caption, "この土地を買う");
    EXPECT_EQ(shown_caption(g, g.w.tochi_b), "Buy this land");
    g.my.lv = 10;
    g.my.land[12] = 3;
    refresh_status(g);
    // The price is 10 + 3 * 3 = 19. The caption already holds the number, so `shown_caption` has
    // to match it against the template with `{price}` and carry the 19 over into the English text.
    const std::string inn = fill(kInnCaption, {{"price", std::to_string(10 + 3 * 3)}});
    EXPECT_EQ(g.w.tochi_b.caption, inn);
    EXPECT_EQ(shown_caption(g, g.w.tochi_b), "Stay (-19 G)");
}

TEST_F(English, TheOffersAndTheItemBoxModeAreTranslatedOnlyWhereDrawn) {
    // The number is taken out of the finished caption in the same way: "AKUMA 2" fits the key
    // "AKUMA {n}" with n = 2.
    g.w.yes_box.caption = "AKUMA 2";
    EXPECT_EQ(shown_caption(g, g.w.yes_box), "DEVIL 2");
    g.w.list_box.caption = "REA ITEM";
    EXPECT_EQ(shown_caption(g, g.w.list_box), "RARE ITEM");
    g.w.list_box.caption = "ITEM";  // no entry: shown as it stands, never empty
    EXPECT_EQ(shown_caption(g, g.w.list_box), "ITEM");
}

// A row is known by its Japanese name, which leads to the English name of the same item. A text
// that is no item's name comes back as it is.
TEST_F(English, ListRowsStayJapaneseAndShowTheirEnglishNames) {
    EXPECT_EQ(shown_row(g, g.tables.item_table[0].name), "Bread");
    EXPECT_EQ(shown_row(g, "どこにもない品"), "どこにもない品");
}

// Kind 5 has an entry in the enemy table and is named from there. For kind 101 the name is looked
// up in the catalogue instead.
TEST_F(English, TheEnemyIsNamedFromTheEnglishTableOrTheCatalogue) {
    g.t.enemy_kind = 5;
    g.t.enemy_name = g.tables.enemy_names[5];
    EXPECT_EQ(shown_enemy_name(g), "Slime");
    g.t.enemy_kind = 101;
    g.t.enemy_name = "火の鳥";
    EXPECT_EQ(shown_enemy_name(g), "Firebird");
    g.t.in_battle = true;
    g.t.enemy_lv = 7;
    refresh_status(g);
    // The catalogue has no entry for this panel's layout, so only the name changes language.
    EXPECT_EQ(g.w.e_state_l.caption, "Firebird\rLV:7");
}

TEST_F(English, JapaneseAgainLeavesNoTraceOfEnglish) {
    g.my.distance = 12;
    g.my.land[12] = 0;
    refresh_status(g);
    // A copy, since the next refresh overwrites the captions in `g.w`.
    Window english = g.w;
    // Both have to go: `words` switches the templates and `shown_tables` the names, and the panel
    // changes only when it is refreshed afterwards.
    g.words = nullptr;
    g.shown_tables.reset();
    refresh_status(g);
    EXPECT_NE(g.w.state_l.caption, english.state_l.caption);
    EXPECT_EQ(shown_caption(g, g.w.tochi_b), "この土地を買う");
    // The Japanese text follows directly after a score of one digit, so it is found at offset 1.
    EXPECT_EQ(g.w.rank_l.caption.find("点 ,Rank>"), 1u);
}

}  // namespace
}  // namespace sol::test
