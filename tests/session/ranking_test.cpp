// The ranking file 投稿.txt: the rank word, the badges in their order and their thresholds,
// and the nine lines written byte for byte in CP932 with CR LF, only above 10000 points.
#include "session/ranking.h"

#include <filesystem>
#include <string>
#include <vector>

#include "folder_fixture.h"
#include "session/save.h"

namespace sol::test {
namespace {

// A hero who has earned nothing: every value just under its badge.
void no_badge(Tmy& m) {
    // All zero or one short of the badge, so a case that raises a single value earns a single
    // badge.
    m.combo_capped = 0;
    m.lv = 998;
    m.max_hp = 9998;
    m.max_mp = 998;
    m.str = m.vit = 98;
    m.stones = 998;
    m.gold = 99999998;
    m.food = 998;
    // Both arrays must be zero before the helpers below run: jobs_sum writes entries 0 to 26 only,
    // and ground_sum stops as soon as its sum is used up. A leftover level or land code would
    // shift the totals.
    m.job_lv.fill(0);
    m.land.fill(0);
}

// `earn` is a plain function pointer, so only lambdas without captures fit. `line` is the whole
// expected line, or "" when there is no badge.
struct BadgeCase {
    const char* name;
    void (*earn)(Tmy&);
    const char* line;  // the titles line
};

// GoogleTest finds this by the argument's type and shows the case by name in its messages. Without
// it the parameter would print as raw bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << c.name;
}

struct Badges : GameFixture, ::testing::WithParamInterface<BadgeCase> {};

TEST_P(Badges, TitlesLine) {
    // The clearing comes first; after `earn` it would wipe out what the case has just set.
    no_badge(g.my);
    GetParam().earn(g.my);
    EXPECT_EQ(title_line(g), GetParam().line);
}

// 27 job levels summing to `sum`, in job order, none above 5.
void jobs_sum(Tmy& m, int sum) {
    // Fives are handed out until the sum runs low, then the rest, then zeros. 99 gives nineteen
    // jobs level 5 and the next one 4; 135 fills all 27. Anything above 135 would be dropped
    // silently.
    for (int i = 0; i < 27; ++i) {
        const int lv = sum > 5 ? 5 : sum;
        m.job_lv[std::size_t(i)] = lv;
        sum -= lv;
    }
}
// Land codes along the road summing to `sum`.
void ground_sum(Tmy& m, int sum) {
    // Starts at metre 1, since metre 0 is not counted. 499 puts 31 on metres 1 to 16 and 3 on
    // metre 17; 4000 puts 31 on metres 1 to 129 and 1 on metre 130.
    for (int d = 1; d <= 500 && sum > 0; ++d) {
        const int code = sum > 31 ? 31 : sum;
        m.land[std::size_t(d)] = code;
        sum -= code;
    }
}

// The job badges exclude each other, and so do the ground badges: the higher one stands alone. The
// parameter names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ranking, Badges,
    ::testing::Values(
        BadgeCase{"None", [](Tmy&) {}, ""},
        BadgeCase{"Combo", [](Tmy& m) { m.combo_capped = 1; }, "称号:【Combo9999】"},
        BadgeCase{"Lv", [](Tmy& m) { m.lv = 999; }, "称号:【Lv999】"},
        BadgeCase{"ComboAndLv",
                  [](Tmy& m) {
                      // Two badges share one prefix and follow each other with nothing between.
                      m.combo_capped = 1;
                      m.lv = 999;
                  },
                  "称号:【Combo9999】【Lv999】"},
        BadgeCase{"Hp", [](Tmy& m) { m.max_hp = 9999; }, "称号:【Hp9999】"},
        BadgeCase{"Mp", [](Tmy& m) { m.max_mp = 999; }, "称号:【Mp999】"},
        BadgeCase{"Str", [](Tmy& m) { m.str = 99; }, "称号:【Str99】"},
        BadgeCase{"Vit", [](Tmy& m) { m.vit = 99; }, "称号:【Vit99】"},
        BadgeCase{"Stone", [](Tmy& m) { m.stones = 999; }, "称号:【Stone999】"},
        BadgeCase{"Golder", [](Tmy& m) { m.gold = 99999999; }, "称号:【GOLDER】"},
        BadgeCase{"Fooder", [](Tmy& m) { m.food = 999; }, "称号:【FOODER】"},
        BadgeCase{"JobMaxAt135", [](Tmy& m) { jobs_sum(m, 135); }, "称号:【JOBMAX】"},
        BadgeCase{"Job26At131",
                  [](Tmy& m) {
                      // 130 fills jobs 0 to 25 and leaves job 26 at zero, so this one level makes
                      // 131.
                      jobs_sum(m, 130);
                      m.job_lv[26] = 1;
                  },
                  "称号:【JOB26】"},
        BadgeCase{"Job26At100", [](Tmy& m) { jobs_sum(m, 100); }, "称号:【JOB26】"},
        BadgeCase{"NoJobBadgeAt99", [](Tmy& m) { jobs_sum(m, 99); }, ""},
        // job 27 counts for nothing
        BadgeCase{"Job27NotCounted",
                  [](Tmy& m) {
                      // If entry 27 counted, 130 + 5 would reach 135 and the line would say
                      // JOBMAX.
                      jobs_sum(m, 130);
                      m.job_lv[27] = 5;
                  },
                  "称号:【JOB26】"},
        BadgeCase{"GroundAt499", [](Tmy& m) { ground_sum(m, 499); }, ""},
        BadgeCase{"GroundAt500", [](Tmy& m) { ground_sum(m, 500); }, "称号:【Ground】"},
        BadgeCase{"GroundAt3999", [](Tmy& m) { ground_sum(m, 3999); }, "称号:【Ground】"},
        BadgeCase{"GroundMasterAt4000", [](Tmy& m) { ground_sum(m, 4000); },
                  "称号:【GroundMaster】"},
        // metre 0 and the metres past the road count for nothing
        BadgeCase{"GroundOffTheRoad",
                  [](Tmy& m) {
                      // ground_sum touches neither of these entries. Counting either one on top of
                      // 499 would pass 500 and earn a badge.
                      m.land[0] = 31;
                      m.land[501] = 4000;
                      ground_sum(m, 499);
                  },
                  ""},
        BadgeCase{"EveryBadgeInItsOrder",
                  [](Tmy& m) {
                      m.combo_capped = 1;
                      m.lv = 999;
                      m.max_hp = 9999;
                      m.max_mp = 999;
                      m.str = m.vit = 99;
                      m.stones = 999;
                      m.gold = 99999999;
                      m.food = 999;
                      jobs_sum(m, 135);
                      ground_sum(m, 4000);
                  },
                  "称号:【Combo9999】【Lv999】【Hp9999】【Mp999】【Str99】【Vit99】【Stone999】"
                  "【GOLDER】【FOODER】【JOBMAX】【GroundMaster】"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RankCase {
    const char* name;
    i32 point;
    const char* rank;
};

struct RankWord : GameFixture, ::testing::WithParamInterface<RankCase> {};

TEST_P(RankWord, FromTheRankTable) {
    // Entry 1 is emptied to show that a blank name falls back to "SS", just as a score past the
    // table does.
    g.tables.rank_names[1].clear();
    g.my.point = GetParam().point;
    EXPECT_EQ(ranking_rank(g), GetParam().rank);
}

// The cases fit one table entry per 15000 points: 14999 falls in entry 0, 20000 in the emptied
// entry 1, 30000 in entry 2, and 256 * 15000 in entry 256, past the end.
INSTANTIATE_TEST_SUITE_P(Ranking, RankWord,
                         ::testing::Values(RankCase{"First", 14999, "ランク0"},
                                           RankCase{"EmptyEntry", 20000, "SS"},
                                           RankCase{"Third", 30000, "ランク2"},
                                           RankCase{"PastTheTable", 256 * 15000, "SS"},
                                           RankCase{"Highest", 999999999, "SS"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is read anew on each call, so a test can hold an earlier copy against a later one.
struct RankingFile : FolderFixture {
    std::string file() const { return slurp(dir / "投稿.txt"); }
};

TEST_F(RankingFile, NineLinesByteForByteInCp932WithCrLf) {
    Tmy& m = g.my;
    // Must come before the values below, which it would otherwise overwrite. It also keeps the
    // titles line empty.
    no_badge(m);
    m.player_name = "ﾀﾛｳ";
    m.lv = 57;
    m.max_hp = 1234;
    m.max_mp = 56;
    m.str = 20;
    m.vit = 19;
    m.distance = 250;
    m.stones = 7;
    m.gold = 8000;
    m.job = 3;
    m.job_lv[3] = 5;  // a mastered job shows its number, not "M"
    // Above 10000, so the file is written, and within entry 1 of the rank table, whose cleared
    // name gives "SS" in the eighth line.
    m.point = 20000;
    g.tables.rank_names[1].clear();
    g.tables.job_names[3] = "盗賊";
    ASSERT_TRUE(save_game(g));
    // Written as bytes because the source is UTF-8 and the file is not: each half-width kana of
    // the name is one byte here.
    const std::string want =
        "\x81\x9a\x83\x5c\x83\x8b\x83\x78\x83\x8a\x83\x49\x83\x93\x81\x45\x83\x66\x81\x5b\x83"
        "\x5e\x81\x45\x83\x89\x83\x93\x83\x4c\x83\x93\x83\x4f\x8e\x51\x89\xc1\r\n"  // ★ソルベリオン・データ・ランキング参加
        "ID:\xc0\xdb\xb3\r\n"                                                       // ﾀﾛｳ
        "LV:57\r\n"
        "Hp:1234 Mp:56\r\n"
        "Str:20 Vit:19\r\n"
        "\x8b\x97\x97\xa3:250m \x93\x5d\x90\xb6\x90\xce:7\x83\x52 \x82\xa8\x8b\xe0:8000\x89\x7e\r\n"
        "JOB:\x93\x90\x91\xaf"
        "Lv5\r\n"
        "POINT:20000\x93\x5f Rank:SS\r\n"
        "\r\n";  // no badge: the ninth line is empty
    EXPECT_EQ(file(), want);
}

TEST_F(RankingFile, WrittenOnlyAbove10000Points) {
    // The limit itself writes nothing, though the save succeeds; one point more does.
    g.my.point = 10000;
    ASSERT_TRUE(save_game(g));
    EXPECT_FALSE(std::filesystem::exists(dir / "投稿.txt"));
    g.my.point = 10001;
    ASSERT_TRUE(save_game(g));
    const std::string written = file();
    EXPECT_NE(written.find("POINT:10001\x93\x5f Rank:"), std::string::npos);
    // back under: the file of the last save above 10000 stays as it was
    g.my.point = 9000;
    // A changed level, so that a rewritten file could not pass for the old one.
    g.my.lv = 77;
    ASSERT_TRUE(save_game(g));
    EXPECT_EQ(file(), written);
}

TEST_F(RankingFile, TheTitlesLineInCp932) {
    g.my.point = 15000;
    g.my.combo_capped = 1;
    g.my.lv = 999;
    ASSERT_TRUE(save_game(g));
    // The literal below is split before "Combo9999" because C is a hex digit and would be taken
    // into the \x79 escape.
    const std::string f = file();
    // 称号:【Combo9999】【Lv999】, then the end of the file
    const std::string line =
        "\x8f\xcc\x8d\x86:\x81\x79"
        "Combo9999\x81\x7a\x81\x79Lv999\x81\x7a\r\n";
    // Stops the test on a short file: the unsigned subtraction below would wrap and substr would
    // throw.
    ASSERT_GE(f.size(), line.size());
    EXPECT_EQ(f.substr(f.size() - line.size()), line);
}

// A ranking file that cannot be written is reported after my.dat has been saved.
TEST_F(RankingFile, AFailedWriteIsReportedAfterTheSave) {
    // The folder inside keeps this one from being empty, so a plain remove cannot clear it away
    // either.
    std::filesystem::create_directories(dir / "投稿.txt" / "x");  // cannot be replaced
    g.my.point = 10001;
    EXPECT_TRUE(save_game(g));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(g.my));
    // rfind from position 0 tests the start of the message only; the system's reason after it is
    // left open.
    EXPECT_EQ(screen.last_error.rfind("投稿.txt を書けませんでした: ", 0), 0u) << screen.last_error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "投稿.txt"));
}

}  // namespace
}  // namespace sol::test
