/*
 * Checks the text form of a save and what start and close do with it. The first tests pass a Tmy
 * through save_text and read_save in memory and against a golden file; the next group compares the
 * text updated from an earlier save with one built from nothing. The FolderFixture tests then run
 * save_game, start and FormClose on a real folder and judge them by the files left behind, the
 * screen's messages and the log. Prepared answers and draws must be in place before the call that
 * uses them.
 */
#include "session/save.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "folder_fixture.h"
#include "io/codec.h"
#include "io/reader.h"
#include "session/startup.h"

namespace sol::test {
namespace {

// Fills every saved number through the field table, so a field added there is covered without a
// change here. Values rise by 7 from -493 and step over zero (-3, then 4), so a field that was
// lost and reads as 0 shows up.
Tmy every_field_set() {
    Tmy m;
    i32 v = -500;
    for (const TmyField& f : kTmyFields) {
        if (f.text) {
            m.*f.text = "名前 に 空白 ﾈｸﾛ";
            continue;
        }
        // f.saved bounds the loop, so array elements that do not go into the file keep their
        // default. Otherwise the comparison after a round trip would fail on them.
        for (int i = 0; i < f.saved; ++i) f.first(m)[i] = v += 7;
    }
    // The two ends of the 32-bit range replace the counted values, to test the longest numbers the
    // text can hold.
    m.gold = INT32_MIN;
    m.point = INT32_MAX;
    return m;
}

TEST(SaveFile, WriteThenReadGivesBackEveryField) {
    Tmy m = every_field_set();
    std::string text = save_text(m);
    // One name line and 1103 number lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1104);
    Tmy back;
    read_save(back, text, "dat/my.dat");
    EXPECT_EQ(back, m);
}

TEST(SaveFile, MatchesTheGoldenFileLineByLine) {
    const std::string golden = slurp(std::string(TEST_DATA_DIR) + "/golden_my.dat");
    Tmy m;
    read_save(m, golden, "dat/my.dat");
    // line n holds n * 7 % 1000 - 300
    auto line = [](int n) { return n * 7 % 1000 - 300; };
    EXPECT_EQ(m.player_name, "テスト 勇者 No.1");
    EXPECT_EQ(m.reserved_a, line(2));
    EXPECT_EQ(m.lv, line(3));
    EXPECT_EQ(m.boss_stage, line(11));
    EXPECT_EQ(m.item_count[0], line(12));
    EXPECT_EQ(m.item_count[512], line(524));
    EXPECT_EQ(m.land[0], line(525));
    EXPECT_EQ(m.land[512], line(1037));
    EXPECT_EQ(m.job, line(1038));
    EXPECT_EQ(m.job_lv[0], line(1042));
    EXPECT_EQ(m.job_lv[50], line(1092));
    EXPECT_EQ(m.point, line(1093));
    EXPECT_EQ(m.food_max, line(1103));
    EXPECT_EQ(m.story_stage, line(1104));
    // Writing the record back must give the golden file byte for byte, line ends and name encoding
    // included.
    EXPECT_EQ(save_text(m), golden);
}

TEST(SaveFile, AFileEndingAfterThePointLineLeavesTheRestZero) {
    std::string text = save_text(every_field_set());
    std::size_t cut = 0;
    for (int i = 0; i < 1093; ++i) cut = text.find("\r\n", cut) + 2;
    // The record starts out full, so the zeros checked below must come from read_save and not from
    // a fresh Tmy.
    Tmy m = every_field_set();
    read_save(m, text.substr(0, cut), "dat/my.dat");
    EXPECT_EQ(m.point, INT32_MAX);
    for (i32 v : {m.reserved_b, m.str, m.vit, m.sword_skill, m.magic_skill, m.seal, m.combo,
                  m.combo_capped, m.food, m.food_max, m.story_stage})
        EXPECT_EQ(v, 0);
}

// A save keeps its text and formats again only the numbers that changed since the last one:
// whatever changed between two saves, the text is the one built afresh.
struct KeptChange {
    const char* name;
    std::function<void(Tmy&)> change;
};

class KeptSaveText : public ::testing::TestWithParam<KeptChange> {};

TEST_P(KeptSaveText, IsTheTextBuiltAfresh) {
    // from a hero of every field set, and from a new record (nearly all of it 0)
    for (const Tmy& before : {every_field_set(), Tmy{}}) {
        SaveSlot::Kept kept;
        Tmy m = before;
        // The first call finds an empty Kept and has to build everything; the calls after it can
        // reuse what it stored.
        ASSERT_EQ(save_text(kept, m), save_text(m));
        GetParam().change(m);
        EXPECT_EQ(save_text(kept, m), save_text(m));
        // changed back and again: the kept text follows every save
        EXPECT_EQ(save_text(kept, before), save_text(before));
        EXPECT_EQ(save_text(kept, m), save_text(m));
    }
}

// The cases vary the length of a number as well as its place, because a longer or shorter one
// moves all the text behind it. AJobLevelNotSaved changes an element past job_lv[50], the last one
// in the file, so there the text must stay the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptSaveText,
    ::testing::Values(KeptChange{"Nothing", [](Tmy&) {}},
                      KeptChange{"ANumberGetsShorter", [](Tmy& m) { m.hp = 5; }},
                      KeptChange{"ANumberGetsLonger", [](Tmy& m) { m.exp = INT32_MIN; }},
                      KeptChange{"TheFirstItemCount", [](Tmy& m) { m.item_count[0] = 0; }},
                      KeptChange{"EitherSideOfARun",
                                 [](Tmy& m) {
                                     m.item_count[63] = -1;
                                     m.item_count[64] = 1234567890;
                                 }},
                      KeptChange{"TheLastItemCountAndTheFirstPlot",
                                 [](Tmy& m) {
                                     m.item_count[512] = 99;
                                     m.land[0] = 3;
                                 }},
                      KeptChange{"APlotFarDown", [](Tmy& m) { m.land[300] = 0; }},
                      KeptChange{"TheLastSavedJobLevel", [](Tmy& m) { m.job_lv[50] = 7; }},
                      KeptChange{"AJobLevelNotSaved", [](Tmy& m) { m.job_lv[51] = 7; }},
                      KeptChange{"TheLastLine", [](Tmy& m) { m.story_stage = 21; }},
                      KeptChange{"EveryNumber",
                                 [](Tmy& m) {
                                     for (const TmyField& f : kTmyFields)
                                         for (int i = 0; !f.text && i < f.saved; ++i)
                                             f.first(m)[i] += 1;
                                 }},
                      KeptChange{"TheName", [](Tmy& m) { m.player_name = "別の勇者"; }},
                      KeptChange{"NoName", [](Tmy& m) { m.player_name.clear(); }},
                      KeptChange{"ANameCp932CannotHold",
                                 [](Tmy& m) { m.player_name = "雪だるま☃"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptSaveTextSequence, AFieldTheSameForSavesThenChangedInOnePlace) {
    // each save changes something else: a field kept whole for a while, then changed in one
    // of its runs, is the text built afresh
    for (const Tmy& start : {every_field_set(), Tmy{}}) {
        SaveSlot::Kept kept;
        Tmy m = start;
        // The changes add up, as m is not reset between saves. Each step thus works on text whose
        // positions earlier steps have already moved, and item_count and land are each touched
        // more than once with other saves in between.
        const std::vector<std::function<void(Tmy&)>> saves = {
            [](Tmy&) {},
            [](Tmy& h) { h.land[5] = 77; },
            [](Tmy& h) { h.hp = 1234; },
            [](Tmy& h) { h.item_count[200] = 12345; },
            [](Tmy& h) { h.item_count[70] = 3; },
            [](Tmy& h) { h.land[500] = -9; },
            [](Tmy& h) { h.item_count[511] = 0; },
            [](Tmy& h) { h.job_lv[3] = 99999; },
        };
        for (std::size_t k = 0; k < saves.size(); ++k) {
            saves[k](m);
            EXPECT_EQ(save_text(kept, m), save_text(m)) << "save " << k;
        }
    }
}

TEST(KeptSaveTextName, TheNameGivenAsItsOwnBytesIsWrittenAsGiven) {
    SaveSlot::Kept kept;
    const Tmy m = every_field_set();
    const std::string own = "\x83\x65\x83\x58\x83\x67\xFD";  // read from a save as it was
    // m stays the same through all three calls and only the name bytes come and go. A kept text
    // that looked for changes in m alone would carry the wrong name in the second and third.
    EXPECT_EQ(save_text(kept, m, &own), save_text(m, &own));
    EXPECT_EQ(save_text(kept, m), save_text(m));
    EXPECT_EQ(save_text(kept, m, &own), save_text(m, &own));
}

TEST_F(FolderFixture, SaveThenStartUpRestoresTheHero) {
    g.my = every_field_set();
    // A separate copy is needed because start loads into g.my itself.
    Tmy saved = g.my;
    ASSERT_TRUE(save_game(g));
    start();
    EXPECT_FALSE(g.startup_failed);
    EXPECT_EQ(g.my, saved);
    EXPECT_EQ(g.tables.item_table[3].name, "品10");
    EXPECT_EQ(g.w.width, 263);
    EXPECT_TRUE(g.w.start_box.visible);
    EXPECT_TRUE(logged("music mar00.mid"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "my.dat.new"));
}

TEST_F(FolderFixture, NoSaveStartsFromANewGameAndSaysSo) {
    g.my.reserved_a = 99;
    // The prepared draw of 5 ends up in the new hero's name, 勇者5.
    draws({5});
    start();
    EXPECT_FALSE(g.startup_failed);
    EXPECT_EQ(g.my.player_name, "勇者5");
    EXPECT_EQ(g.my.max_hp, 10);
    EXPECT_EQ(g.my.land[1], 1);
    // A missing save is reported, yet it does not count as a failed start.
    EXPECT_NE(screen.last_error.find("dat/my.dat"), std::string::npos);
}

TEST_F(FolderFixture, ABrokenSaveIsSetAsideAndStartUpStops) {
    std::string text = save_text(every_field_set());
    std::size_t at = 0;
    for (int i = 0; i < 9; ++i) at = text.find("\r\n", at) + 2;  // line 10: distance
    text.insert(at, "x");
    spit(dir / "dat" / "my.dat", text);
    start();
    EXPECT_TRUE(g.startup_failed);
    // told in the information box: the file is kept, nothing went wrong with the game
    EXPECT_EQ(screen.last_error, "");
    EXPECT_NE(screen.last_info.find("dat/my.dat の 10 行目"), std::string::npos)
        << screen.last_info;
    EXPECT_NE(screen.last_info.find("my.dat.broken"), std::string::npos);
    // The broken file is moved with its bytes unchanged, so the player can still mend it by hand.
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.broken"), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "my.dat"));
    EXPECT_TRUE(g.tables.enemy_names[0].empty());  // the load stopped before the tables
    EXPECT_TRUE(FormClose(g));                     // and closing writes nothing
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "my.dat"));
}

TEST_F(FolderFixture, AMissingTableStopsStartUpNamingIt) {
    // With a save in place the start gets past loading it and on to the tables.
    ASSERT_TRUE(save_game(g));
    std::filesystem::remove(dir / "dat" / "ken.dat");
    start();
    EXPECT_TRUE(g.startup_failed);
    EXPECT_NE(screen.last_error.find("dat/ken.dat"), std::string::npos);
    EXPECT_FALSE(g.tables.rank_names[0].empty());  // read before ken.dat
    EXPECT_TRUE(g.tables.job_names[0].empty());    // read after it: left empty
}

TEST_F(FolderFixture, TablesThatCannotFeedTheDrawsStopStartUp) {
    ASSERT_TRUE(save_game(g));
    // The changes are made in a copy and reach the game through the files of write_tables, as
    // start reads the tables from disk.
    Tables t = g.tables;
    for (auto& n : t.enemy_names) n.clear();
    for (auto& it : t.item_table)
        if (it.kind >= 300 && it.kind < 400) it.name.clear();
    write_tables(t);
    start();
    EXPECT_TRUE(g.startup_failed);
    // Both faults are expected in one message: the empty enemy names and the item kinds 300 to 399
    // without a named item.
    EXPECT_NE(screen.last_error.find("dat/name.dat"), std::string::npos);
    EXPECT_NE(screen.last_error.find("300～399"), std::string::npos);
}

// One way of leaving the game: the state before the close, the gold expected after it, and the
// information messages in the order they appear.
struct CloseCase {
    const char* name;
    bool in_battle;
    i32 gold, gold_after;
    bool at_title;
    std::vector<std::string> infos;
};

class Closing : public FolderFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, HalvesMoneyInBattleSavesAndSaysSo) {
    const CloseCase& c = GetParam();
    g.t.in_battle = c.in_battle;
    g.my.gold = c.gold;
    g.w.start_box.visible = c.at_title;
    EXPECT_TRUE(FormClose(g));
    // Halving rounds toward zero, as integer division does: 7 becomes 3 and -7 becomes -3, not -4.
    EXPECT_EQ(g.my.gold, c.gold_after);
    std::vector<std::string> infos;
    // The log mixes all kinds of events; lines starting with "info " are picked out and the five
    // characters of the prefix cut off.
    for (const auto& l : log)
        if (l.rfind("info ", 0) == 0) infos.push_back(l.substr(5));
    EXPECT_EQ(infos, c.infos);
    Tmy back;
    // The file must hold the halved gold as well, so the halving has to happen before the text is
    // written. AtTheTitle passes through here too: it is saved without a message.
    read_save(back, slurp(dir / "dat" / "my.dat"), "my.dat");
    EXPECT_EQ(back, g.my);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Closing,
    ::testing::Values(CloseCase{"InBattleSeven",
                                true,
                                7,
                                3,
                                false,
                                {"戦闘中の終了によって、お金が半分になりました。",
                                 "オートセーブ完了、またしてね"}},
                      CloseCase{"InBattleMinusSeven",
                                true,
                                -7,
                                -3,
                                false,
                                {"戦闘中の終了によって、お金が半分になりました。",
                                 "オートセーブ完了、またしてね"}},
                      CloseCase{"OnTheRoad", false, 7, 7, false, {"オートセーブ完了、またしてね"}},
                      CloseCase{"AtTheTitle", false, 7, 7, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderFixture, AFailedSaveIsReportedAndNeverCalledComplete) {
    ASSERT_TRUE(save_game(g));
    const std::string before = slurp(dir / "dat" / "my.dat");
    g.t.in_battle = true;
    // These values differ from the save on disk, so the comparison at the end would notice if the
    // new record had got through.
    g.my.gold = 100;
    g.my.lv = 42;
    // a disk that is full halfway through the save: the write fails, for root as well
    screen.answers = {false};  // "go back to the game"
    {
        // The 1103 number lines take at least 3 bytes each, more than 3300 in all, so 1024 bytes
        // stop any save partway.
        FileSizeLimit full(1024);
        EXPECT_FALSE(FormClose(g));
    }
    EXPECT_EQ(g.my.gold, 100);  // the close did not happen: the money is not halved
    EXPECT_NE(screen.last_error.find("保存できませんでした"), std::string::npos);
    EXPECT_FALSE(logged("info オートセーブ完了、またしてね"));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), before);
}

TEST_F(FolderFixture, ASaveThatCannotBeRenamedOverLeavesTheOldOne) {
    // works as root too: a folder standing where the save should be cannot be replaced
    std::filesystem::create_directories(dir / "dat" / "my.dat" / "x");
    // A file cannot be renamed over a folder, so the save fails at its last step, after the new
    // text has been written; the checks below make sure that text is cleared away.
    EXPECT_FALSE(save_game(g));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "dat" / "my.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "my.dat.new"));
    EXPECT_EQ(temporaries(dir / "dat"), std::vector<std::string>{});
}

TEST_F(FolderFixture, RankingFileOnlyAbove10000Points) {
    // Exactly 10000 is the highest score that still writes no ranking file.
    g.my.point = 10000;
    ASSERT_TRUE(save_game(g));
    EXPECT_FALSE(std::filesystem::exists(dir / "投稿.txt"));
    g.my.point = 20000;
    // These two values earn the titles 【Combo9999】 and 【Lv999】 expected below.
    g.my.combo_capped = 1;
    g.my.lv = 999;
    g.tables.rank_names[1].clear();
    ASSERT_TRUE(save_game(g));
    // The ranking file is CP932 on disk and is decoded here to compare it with the UTF-8 literals.
    std::string text = utf8_from_cp932(slurp(dir / "投稿.txt"));
    EXPECT_NE(text.find("\r\nLV:999\r\n"), std::string::npos);
    EXPECT_NE(text.find("POINT:20000点 Rank:SS\r\n"), std::string::npos);
    EXPECT_NE(text.find("称号:【Combo9999】【Lv999】\r\n"), std::string::npos);
    EXPECT_EQ(text.rfind("★ソルベリオン・データ・ランキング参加\r\n", 0), 0u);
}

}  // namespace
}  // namespace sol::test
