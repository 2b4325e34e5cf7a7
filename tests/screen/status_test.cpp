/*
 * Puts a game into a known state, runs a routine of the panel, the messages, the flashes, the
 * title or the click gate, and compares the window, the record and the test clock with fixed
 * values. The panel checks go through refresh_status, which draws the record and also corrects it:
 * the status text is written first and the bounds are restored afterwards. One table of changes is
 * run twice, on a fresh panel and on a settled one that may skip its work. The other routines are
 * called directly, with any scripted draws and answers queued before the call.
 */
#include "fixture.h"
#include "screen/title.h"

namespace sol::test {
namespace {

using Status = GameFixture;

// One status refresh after a change; what the panel shows.
struct RefreshCase {
    const char* name;
    // Runs before the refresh and may touch the record, the window, the name tables or the battle
    // state.
    std::function<void(Game&)> change;
    // Looks at the record as well as the window, since the refresh also corrects values, such as a
    // negative point count.
    std::function<void(const Game&)> check;
};

class Refresh : public GameFixture, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, ShowsTheState) {
    GetParam().change(g);
    refresh_status(g);
    GetParam().check(g);
}

// The same change made on a panel that a refresh left settled, which the next refresh skips
// while nothing it reads or writes has changed.
TEST_P(Refresh, ShowsTheStateAfterASettledPanel) {
    // One refresh can still alter what the next one reads, as when it cuts hp back after writing
    // the text, so the panel is given two. The assertion below makes sure the skipping state is
    // really reached; without it the change could be drawn by an ordinary refresh and the skip
    // would go untested.
    refresh_status(g);
    refresh_status(g);
    ASSERT_TRUE(g.display.status.is_settled);
    GetParam().change(g);
    // Has to notice the change by itself: nothing here tells the panel that it is out of date.
    refresh_status(g);
    GetParam().check(g);
}

// Both parts become bodies of lambdas without captures, so they see only their own g. Each part
// may hold several statements joined by semicolons, but a comma outside parentheses ends the macro
// argument, and braces do not protect it. That is why the first such comma in a row divides the
// change from the check.
#define CASE(n, change, check)                                   \
    RefreshCase {                                                \
        n, [](Game& g) { change; }, [](const Game& g) { check; } \
    }

INSTANTIATE_TEST_SUITE_P(
    Panel, Refresh,
    ::testing::Values(
        CASE("Rank0At14999", g.my.point = 14999,
             EXPECT_EQ(g.w.rank_l.caption, "14999点 ,Rank>ランク0")),
        CASE("Rank1At15000", g.my.point = 15000,
             EXPECT_EQ(g.w.rank_l.caption, "15000点 ,Rank>ランク1")),
        CASE("EmptyRankIsEnd", g.my.point = 150000,
             EXPECT_EQ(g.w.rank_l.caption, "150000点 ,Rank>END")),
        CASE("PastTheTableIsEnd", g.my.point = 3840000,
             EXPECT_EQ(g.w.rank_l.caption, "3840000点 ,Rank>END")),
        CASE("NegativePointIsZero", g.my.point = -5, EXPECT_EQ(g.my.point, 0)),
        CASE("PointCapped", g.my.point = 1000000000, EXPECT_EQ(g.my.point, 999999999)),
        CASE("ComboCapped", g.my.combo = 10000, EXPECT_EQ(g.my.combo, 9999);
             EXPECT_EQ(g.my.combo_capped, 1)),
        CASE("Combo4Hidden", g.my.combo = 4, EXPECT_FALSE(g.w.combo_l.visible)),
        CASE("Combo5Shown", g.my.combo = 5, EXPECT_TRUE(g.w.combo_l.visible);
             EXPECT_EQ(g.w.combo_l.caption, "Combo 5")),
        CASE("Food10Red", g.my.food = 10, EXPECT_EQ(g.w.food_l.color, 0xFF0000u)),
        CASE("Food11", g.my.food = 11, EXPECT_EQ(g.w.food_l.color, 0xAF401Fu)),
        CASE("Food30", g.my.food = 30, EXPECT_EQ(g.w.food_l.color, 0xB67718u)),
        CASE("Food50", g.my.food = 50, EXPECT_EQ(g.w.food_l.color, 0xB8A816u)),
        CASE("Food75", g.my.food = 75, EXPECT_EQ(g.w.food_l.color, 0x7AC50Au)),
        CASE("Food99", g.my.food = 99, EXPECT_EQ(g.w.food_l.color, 0x00FFACu)),
        CASE("Food100", g.my.food = 100, EXPECT_EQ(g.w.food_l.color, 0x00FFFFu)),
        CASE("NegativeFoodKeepsTheColour", g.w.food_l.color = 0x123456;
             g.my.food = -1, EXPECT_EQ(g.w.food_l.color, 0x123456u)),
        CASE("FoodPulledDownToItsMaximum", g.my.food_max = 40, EXPECT_EQ(g.my.food, 40);
             EXPECT_EQ(g.w.food_l.progress, 40)),
        CASE("HpAtAFifthIsRed", g.my.max_hp = 100;
             g.my.hp = 20, EXPECT_EQ(g.w.state_l.color, 0xFF0000u)),
        CASE("HpAboveAFifthIsNormal", g.my.max_hp = 100;
             g.my.hp = 21, EXPECT_EQ(g.w.state_l.color, 0x01FED1u)),
        CASE("HpShownAt400", g.my.distance = 400, EXPECT_TRUE(g.w.hp_l.visible);
             EXPECT_NE(g.w.state_l.caption.find("HP:10/10"), std::string::npos)),
        CASE("HpHiddenAt401", g.my.distance = 401, EXPECT_FALSE(g.w.hp_l.visible);
             EXPECT_NE(g.w.state_l.caption.find("HP:????"
                                                "/????"),
                       std::string::npos)),
        CASE("MasteredJobShowsM", g.my.job = 3;
             g.my.job_lv[3] = 7,
             EXPECT_NE(g.w.state_l.caption.find("JOB:職3 Lv:M"), std::string::npos);
             EXPECT_EQ(g.my.job_lv[3], 5)),
        CASE("Job27IsAlwaysKogal", g.tables.job_names[27] = "何でも",
             EXPECT_EQ(g.tables.job_names[27], "コギャル")),
        CASE("SealOnExtrasDisablesIt", g.my.max_mp = 5; g.w.hatena_b.visible = true;
             g.my.seal = 2, EXPECT_FALSE(g.w.hatena_b.enabled); EXPECT_TRUE(g.w.magic_b.enabled)),
        CASE("PendingEventDisablesLandAndExtra", g.t.pending_event = 3;
             g.my.land[1] = 2, EXPECT_FALSE(g.w.hatena_b.enabled);
             EXPECT_FALSE(g.w.tochi_b.enabled); EXPECT_FALSE(g.w.tochi_b2.enabled)),
        CASE("BrainBadge", g.t.brain = 2, EXPECT_TRUE(g.w.nou_l.visible);
             EXPECT_EQ(g.w.nou_l.caption, "[F.B.x2!]")),
        CASE("ItemButtonsByKind", g.my.item_count[11] = 1,  // item 11 has kind 100
             EXPECT_FALSE(g.w.item_b.visible);
             EXPECT_TRUE(g.w.item_b2.visible)),
        CASE("EnemyOverThePicture", g.t.in_battle = true; g.t.enemy_name = "スライム";
             g.t.enemy_lv = 3, EXPECT_EQ(g.w.e_state_l.caption, "スライム\rLV:3")),
        CASE("StatusText", g.my.exp = 42;
             g.my.mp = 1,
             EXPECT_EQ(g.w.state_l.caption,
                       "◆LV:1 exp:42/99\r\rJOB:職0 Lv:1\r\rHP:10/10\r\rMP:1/2\r距離:1m\r宿屋")),
        CASE("AnInnNameTooLongForTheRoomIsWrittenWhole",
             g.tables.inn_names[2] = std::string(600, 'x');
             g.my.land[1] = 2, EXPECT_EQ(g.w.state_l.caption,
                                         "◆LV:1 exp:0/99\r\rJOB:職0 Lv:1\r\rHP:10/10\r\rMP:2/2\r"
                                         "距離:1m\r宿屋Lv2\r " +
                                             std::string(600, 'x'))),
        CASE("MoneyStonesSword", g.my.gold = -3; g.my.stones = 2; g.my.sword_skill = 19;
             g.my.magic_skill = 25, EXPECT_EQ(g.w.gold_l.caption, "GOLD:-3円");
             EXPECT_EQ(g.w.ten_l.caption, "転生石:2コ"); EXPECT_EQ(g.w.ken_b.caption, "剣1");
             EXPECT_EQ(g.w.magic_b.caption, "魔法2(MP-2)"))),
    [](const auto& info) { return std::string(info.param.name); });

// The land step for every code: the land line, the land button, the upgrade button, the icon.
struct LandCase {
    i32 code;
    // The text after the distance; for inns above the first it includes a second row with the
    // inn's own name.
    const char* line;
    const char* tochi;  // nullptr: hidden
    bool upgrade;
    // A pointer to a member of Window, so that one loop can visit the icons and compare each with
    // this one.
    LandIcon icon;
};

class LandStep : public GameFixture, public ::testing::WithParamInterface<LandCase> {};

TEST_P(LandStep, ShowsThePlot) {
    const LandCase& c = GetParam();
    // At level 7 the factor 7 / 5 + 1 is 2, so a code 2 inn costs 7 + 2 * 2 = 11 and a code 7 inn
    // 7 + 2 * 7 = 21. The plain inn takes the level alone, 7, and the master inn a flat 1.
    g.my.lv = 7;
    g.my.distance = 20;
    g.my.land[20] = c.code;
    // A stale caption is planted so that a refresh which shows the button without rewriting its
    // text fails the comparison.
    g.w.tochi_b.caption = "前";
    refresh_status(g);
    const std::string& s = g.w.state_l.caption;
    // The land text follows the last "m\r" of the caption, the end of the distance row: from
    // "距離:20m\r宿屋Lv2\r 宿2" this leaves "宿屋Lv2\r 宿2". A land or inn name containing "m\r" would
    // break the cut.
    EXPECT_EQ(s.substr(s.rfind("m\r") + 2), c.line);
    EXPECT_EQ(g.w.tochi_b.visible, c.tochi != nullptr);
    // A hidden button has no expected caption, and comparing a string with a null pointer is
    // undefined.
    if (c.tochi) {
        EXPECT_EQ(g.w.tochi_b.caption, c.tochi);
    }
    EXPECT_EQ(g.w.tochi_b2.visible, c.upgrade);
    // Checks the other icons too, so an icon left over from another kind of plot fails the case.
    for (LandIcon icon : kLandIcons) EXPECT_EQ((g.w.*icon).visible, icon == c.icon);
}

// price = lv + (lv div 5 + 1) * code, with lv 7
INSTANTIATE_TEST_SUITE_P(
    Codes, LandStep,
    ::testing::Values(LandCase{0, "無法地帯", "この土地を買う", false, &Window::muhou_cg},
                      LandCase{1, "宿屋", "宿を取る(-7円)", true, &Window::house_cg},
                      LandCase{2, "宿屋Lv2\r 宿2", "宿を取る(-11円)", true, &Window::house_cg2},
                      LandCase{7, "宿屋Lv7\r 宿7", "宿を取る(-21円)", true, &Window::house_cg2},
                      LandCase{8, "Master宿屋\r 宿8", "宿を取る(-1円)", false, &Window::house_cg3},
                      LandCase{10, "神殿", "転生", true, &Window::ten_cg},
                      LandCase{11, "大神殿", "転生", true, &Window::ten_cg2},
                      LandCase{12, "魔神殿", "転生", false, &Window::ten_cg3},
                      LandCase{20, "沼地", nullptr, true, &Window::numa},
                      LandCase{23, "沼地Lv4", nullptr, true, &Window::numa2},
                      LandCase{28, "沼地Lv9", nullptr, true, &Window::numa2},
                      LandCase{29, "Master沼地", nullptr, false, &Window::numa3},
                      LandCase{30, "墓地", nullptr, true, &Window::haka_cg},
                      LandCase{31, "悪魔城", "契約", false, &Window::haka_cg2},
                      LandCase{50, "畑", nullptr, false, &Window::hatake_cg},
                      LandCase{51, "畑", nullptr, false, &Window::hatake_cg2}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(Status, LandButtonStaysHiddenInBattle) {
    // The hero stands on the inn at 1 m, whose button a refresh would show outside a battle, so
    // only in_battle can keep it hidden here.
    g.w.tochi_b.visible = false;
    g.t.in_battle = true;
    refresh_status(g);
    EXPECT_FALSE(g.w.tochi_b.visible);
}

TEST_F(Status, BoundsAreRestoredAfterTheTextIsWritten) {
    g.my.hp = 15;  // above max_hp 10: shown once as it is, then cut back
    g.my.distance = 0;
    // The caption is built from the raw hp of 15 and the record is cut to 10 only after that, so
    // the panel needs a second refresh to show the corrected value.
    refresh_status(g);
    EXPECT_NE(g.w.state_l.caption.find("HP:15/10"), std::string::npos);
    EXPECT_EQ(g.my.hp, 10);
    EXPECT_EQ(g.my.distance, 1);
    refresh_status(g);
    EXPECT_NE(g.w.state_l.caption.find("HP:10/10"), std::string::npos);
    // and a third refresh changes nothing: the window can stop refreshing
    Window w = g.w;
    Tmy m = g.my;
    refresh_status(g);
    // Whole-object comparison: a difference in any compared field of the window or the record
    // would mean that the refresh never comes to rest.
    EXPECT_EQ(g.w, w);
    EXPECT_EQ(g.my, m);
}

// A field of the record by name, as the replay driver's set finds it.
const TmyField& field(std::string_view name) {
    for (const TmyField& f : kTmyFields)
        if (f.name == name) return f;
    // An unknown name throws, so a misspelt field fails the test instead of leaving the record
    // unchanged.
    throw std::logic_error("no field " + std::string(name));
}

class BehindTheRefresh : public GameFixture, public ::testing::WithParamInterface<PanelChange> {};

TEST_P(BehindTheRefresh, IsSeen) {
    expect_panel_sees(g, GetParam());
}

// A row holds a setup and then the change made behind the refresh, with (void)g where nothing is
// to be done. The replacements of the same length, such as 職0 by 職9, would slip past a check that
// compares only the sizes of strings. The last row assigns a whole new record, so the item count
// changes without a write to that one field.
INSTANTIATE_TEST_SUITE_P(
    Changes, BehindTheRefresh,
    ::testing::Values(
        PANEL_CHANGE("NothingChanged", (void)g, (void)g),
        PANEL_CHANGE("StatusCaptionOfTheSameLength", (void)g, g.w.state_l.caption[3] = 'X'),
        PANEL_CHANGE("GoldCaptionCleared", (void)g, g.w.gold_l.caption.clear()),
        PANEL_CHANGE("LandIconShown", (void)g, g.w.numa.visible = true),
        PANEL_CHANGE("ItemButtonHidden", g.my.item_count[0] = 1, g.w.item_b.visible = false),
        PANEL_CHANGE("LandButtonDisabled", g.my.land[1] = 2, g.w.tochi_b.enabled = false),
        PANEL_CHANGE("LandButtonCaption", g.my.land[1] = 2, g.w.tochi_b.caption = "x"),
        PANEL_CHANGE("HpBarMoved", (void)g, g.w.hp_l.progress = 3),
        PANEL_CHANGE("FoodColour", (void)g, g.w.food_l.color = 0x123456),
        PANEL_CHANGE("JobNameOfTheSameLength", (void)g, g.tables.job_names[0] = "職9"),
        PANEL_CHANGE("RankNameOfTheSameLength", (void)g, g.tables.rank_names[0] = "ランク9"),
        PANEL_CHANGE("SwordNameOfTheSameLength", (void)g, g.tables.sword_names[0] = "剣9"),
        PANEL_CHANGE("MagicNameOfTheSameLength", (void)g, g.tables.magic_names[0] = "魔法9"),
        PANEL_CHANGE("InnNameOfTheSameLength", g.my.land[1] = 2, g.tables.inn_names[2] = "宿9"),
        PANEL_CHANGE("KogalRenamed", (void)g, g.tables.job_names[27] = "何でも"),
        PANEL_CHANGE("EnemyRenamedInBattle", g.t.in_battle = true;
                     g.t.enemy_name = "敵1", g.t.enemy_name = "敵2"),
        PANEL_CHANGE("MessageUnderTheRebirthBox", g.w.job_box.visible = true,
                     g.w.moji_l.caption = "新しい"),
        PANEL_CHANGE("MirrorOverwritten", g.w.job_box.visible = true, g.w.moji_l2.caption = "x"),
        PANEL_CHANGE("ComboCaption", g.my.combo = 7, g.w.combo_l.caption = "Combo 8"),
        PANEL_CHANGE("BrainBadgeCaption", g.t.brain = 1, g.w.nou_l.caption = "x"),
        PANEL_CHANGE("RareItemThroughTheFieldTable", (void)g,
                     field("item_count").first(g.my)[11] = 1),  // item 11 has kind 100
        PANEL_CHANGE("ItemsTakenByANewRecord", g.my.item_count[0] = 1,
                     {
                         Tmy other = g.my;
                         other.item_count[0] = 0;
                         g.my = other;
                     })),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Status, TypewriterShowsTwoBytesEvery15ms) {
    std::vector<std::string> steps;
    struct Spy : HeadlessScreen {
        Game* g = nullptr;
        std::vector<std::string>* steps = nullptr;
        // Keeps the message as it stands at every repaint, which is what the player would see in
        // turn.
        void repaint() override { steps->push_back(g->w.moji_l.caption); }
    };
    Spy spy;
    spy.g = &g;
    spy.steps = &steps;
    Game game(rng, spy, audio, "/nonexistent");
    // The game takes its screen when it is constructed, so the spy can be pointed at that game
    // only afterwards. Until then it watches the fixture's g, which keeps an early repaint off a
    // null pointer.
    spy.g = &game;
    type_message(game,
                 "ab"
                 "あc");  // 5 bytes: 0, 2, 4 and 6 bytes in four steps
    // The kana counts as two bytes and appears whole at four. The last step reaches 6, past the
    // end of the 5 bytes, and shows the full text; one more repaint then shows the same text
    // again, which makes five entries for four steps.
    EXPECT_EQ(steps, (std::vector<std::string>{"", "ab", "abあ", "abあc", "abあc"}));
    EXPECT_EQ(spy.clock_ms, 4 * 15 + 500);
    // The position is back at 0, ready for the next message to start from its beginning.
    EXPECT_EQ(game.t.type_pos, 0);
}

TEST_F(Status, TimingOfMessages) {
    type_message(g, "");
    EXPECT_EQ(screen.clock_ms, 515);  // an empty text blanks the area and still takes 515 ms
    EXPECT_EQ(g.w.moji_l.caption, "");
    type_message(g, "一");
    push_message(g, "二");
    push_message(g, "三");
    EXPECT_EQ(g.w.moji_l.caption, "一\r二\r三");
    // The two bytes of 一 take two steps, at 0 and 2 bytes, so 2 * 15 + 500 = 530 ms; the two
    // pushes take 500 ms each. With the 515 ms of the empty text the clock stands at 2045.
    EXPECT_EQ(screen.clock_ms, 515 + (2 * 15 + 500) + 1000);
    EXPECT_EQ(seen(), (std::vector<std::string>{"type", "type 一", "push 二", "push 三"}));
}

TEST_F(Status, FlashesTake220msAndRestoreColours) {
    flash_enemy(g);
    flash_message_blue(g);
    flash_message(g, 0xEE81FE);
    EXPECT_EQ(screen.clock_ms, 3 * 220);
    // A flash must leave nothing of itself behind: the backdrop is black again, the picture
    // visible and the message area white.
    EXPECT_EQ(g.w.cg_bak.bgcolor, kBlack);
    EXPECT_TRUE(g.w.cg.visible);
    EXPECT_EQ(g.w.moji_l.bgcolor, kWhite);
    EXPECT_EQ(seen(), (std::vector<std::string>{"flash enemy", "flash blue", "flash #EE81FE"}));
}

TEST_F(Status, NewGame) {
    g.my.reserved_a = 1234;
    g.my.item_count[5] = 3;
    g.my.land[40] = 2;
    g.my.job_lv[7] = 5;
    g.my.story_stage = 4;
    g.my.land[512] = 9;        // only land 0..511 is cleared
    g.my.job_lv[51] = 3;       // and only job levels 0..50 set
    g.my.item_count[512] = 4;  // but every count, 512 included
    g.t.brain = 1;             // nor is anything of the battle touched
    g.t.pending_event = 5;
    // The single draw picks the name: 69 gives 勇者69.
    draws({69});
    new_game(g);
    EXPECT_EQ(g.my.player_name, "勇者69");
    EXPECT_EQ(g.my.reserved_a, 1234);
    EXPECT_EQ(g.my.hp, 10);
    EXPECT_EQ(g.my.mp, 2);
    EXPECT_EQ(g.my.food, 100);
    EXPECT_EQ(g.my.food_max, 100);
    EXPECT_EQ(g.my.distance, 1);
    // The hero starts on an inn, so the first metre is the one plot checked here that is not
    // emptied.
    EXPECT_EQ(g.my.land[1], 1);
    EXPECT_EQ(g.my.land[40], 0);
    EXPECT_EQ(g.my.item_count[5], 0);
    EXPECT_EQ(g.my.job_lv[7], 1);
    EXPECT_EQ(g.my.story_stage, 0);
    EXPECT_EQ(g.my.land[512], 9);
    EXPECT_EQ(g.my.job_lv[51], 3);
    EXPECT_EQ(g.my.job_lv[50], 1);
    EXPECT_EQ(g.my.item_count[512], 0);
    EXPECT_EQ(g.t.brain, 1);
    EXPECT_EQ(g.t.pending_event, 5);
}

TEST_F(Status, NewGameNameDrawsTwiceThenFallsBack) {
    for (auto& n : g.tables.random_names) n.clear();
    g.tables.random_names[3] = "三番";
    // Only entry 3 has a name. Draw 1 finds an empty one and draw 3 succeeds; in the second game
    // draws 1 and 2 are both empty, and the fixed name is used instead of a third draw.
    draws({1, 3});
    new_game(g);
    EXPECT_EQ(g.my.player_name, "三番");
    draws({1, 2});
    new_game(g);
    EXPECT_EQ(g.my.player_name, "No.0ALLﾛｽﾄﾒﾓﾘｰ");
    // All four scripted draws are used up, two for each new game.
    EXPECT_EQ(rng.scripted_left(), 0u);
}

TEST_F(Status, TitleButtons) {
    g.w.start_box.visible = true;
    g.my.distance = 2;
    // Answers are taken in order, one for each click: the first refuses and the second accepts.
    screen.answers = {false, true};
    bClick(g);  // answered no: nothing changes but the sound
    EXPECT_TRUE(g.w.start_box.visible);
    EXPECT_EQ(g.my.distance, 2);
    EXPECT_EQ(seen().back(), "sound but.wav");
    bClick(g);
    EXPECT_FALSE(g.w.start_box.visible);
    // The button goes although the hero stood at 2 m before the click.
    EXPECT_FALSE(g.w.back_b.visible);
    EXPECT_FALSE(g.w.Timer2.enabled);
    EXPECT_TRUE(logged("music not"));
}

TEST_F(Status, ContinueShowsBackOnlyPastTheFirstMetre) {
    for (i32 d : {1, 2}) {
        // Shown again on every pass, since the click of the pass before has hidden it.
        g.w.start_box.visible = true;
        g.my.distance = d;
        testClick(g);
        EXPECT_EQ(g.w.back_b.visible, d > 1);
        EXPECT_FALSE(g.w.start_box.visible);
    }
}

TEST_F(Status, ClickGate) {
    // An empty string means that the click goes through; otherwise the result names what stops it.
    EXPECT_EQ(g.w.blocked(g.w.go_b), "");
    g.w.yes_box.visible = true;
    EXPECT_EQ(g.w.blocked(g.w.go_b), "covered");
    EXPECT_EQ(g.w.blocked(g.w.ken_b), "");  // the sword stays usable beside the box
    EXPECT_EQ(g.w.blocked(g.w.Button32), "");
    g.w.go_b.visible = false;
    // The box still covers the button at this point, so being hidden is reported ahead of being
    // covered.
    EXPECT_EQ(g.w.blocked(g.w.go_b), "hidden");
    g.w.ken_b.enabled = false;
    EXPECT_EQ(g.w.blocked(g.w.ken_b), "disabled");
    g.w.start_box.visible = true;
    // The title box covers more than the question box did: Button32 was free beside that one and
    // is now blocked, while BitBtn3 stays usable.
    EXPECT_EQ(g.w.blocked(g.w.Button32), "covered");
    EXPECT_EQ(g.w.blocked(g.w.BitBtn3), "");
}

// A screen whose pauses throw, as a failing handler would midway through a message.
struct ThrowingScreen : HeadlessScreen {
    // Throws at the first pause, so an effect is cut off after it has begun and before it can
    // finish normally.
    void pause(int) override { throw std::runtime_error("pause"); }
};

struct Quiet {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // convert to it.
    void (*run)(Game&);
    friend void PrintTo(const Quiet& q, std::ostream* os) { *os << q.name; }
};

const Quiet kQuiet[] = {
    {"Typed", [](Game& g) { type_message(g, "テスト"); }},
    {"Pushed", [](Game& g) { push_message(g, "テスト"); }},
    {"FlashedEnemy", [](Game& g) { flash_enemy(g); }},
    {"FlashedMessage", [](Game& g) { flash_message_blue(g); }},
};

class QuietAfterThrow : public GameOn<ThrowingScreen>,
                        public ::testing::WithParamInterface<Quiet> {};

// The pauses after a throw are traced again: the quiet count is given back.
TEST_P(QuietAfterThrow, CountIsGivenBack) {
    // The expected exception also proves that the effect reached a pause; without one the check
    // below would pass for an effect that never got that far.
    EXPECT_THROW(GetParam().run(g), std::runtime_error);
    // The count has to be released while the exception unwinds, not by a statement after the
    // pause, which would be skipped. Left above 0, it would keep later pauses out of the trace.
    EXPECT_EQ(g.quiet, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, QuietAfterThrow, ::testing::ValuesIn(kQuiet),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
