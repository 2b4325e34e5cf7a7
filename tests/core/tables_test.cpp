// The nine table files at start-up: each fills its own table with as many lines as it
// supplies, and what the draws do not need is no reason to stop.
#include "core/tables.h"

#include <memory>
#include <string>

#include "folder_fixture.h"
#include "io/reader.h"
#include "session/save.h"

namespace sol::test {
namespace {

// A text table file holding 300 lines, each naming its file and line: "name.dat:0", ...
std::string numbered_lines(const char* file) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += std::string(file) + ":" + std::to_string(i) + "\r\n";
    return bytes;
}

struct LinesCase {
    std::size_t file;  // index into kTableFiles
    int last;          // the last entry the file fills
};

class TableLines : public FolderFixture, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TableLines, EachFileFillsItsOwnTableUpToItsLineCount) {
    const LinesCase& c = GetParam();
    ASSERT_TRUE(save_game(g));
    for (std::size_t f = 0; f < kTextTables.size(); ++f)
        spit(dir / "dat" / kTableFiles[f].file, numbered_lines(kTableFiles[f].file));
    start();
    const char* file = kTableFiles[c.file].file;
    const TextTable& t = g.tables.*kTextTables[c.file].table;
    EXPECT_EQ(t[0], std::string(file) + ":0");
    EXPECT_EQ(t[std::size_t(c.last)], std::string(file) + ":" + std::to_string(c.last));
    if (c.last + 1 < kTable) {
        EXPECT_EQ(t[std::size_t(c.last + 1)], "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TableLines,
                         ::testing::Values(LinesCase{0, 225}, LinesCase{1, 255}, LinesCase{2, 255},
                                           LinesCase{3, 255}, LinesCase{4, 255}, LinesCase{5, 255},
                                           LinesCase{6, 255}, LinesCase{7, 225}),
                         [](const auto& info) {
                             std::string n = kTableFiles[info.param.file].file;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(FolderFixture, ItemDatReadsFourLinesARecordUpToRecord512) {
    ASSERT_TRUE(save_game(g));
    std::string items;
    for (int i = 0; i < 520; ++i)
        items += "品" + std::to_string(i) + "\r\n説明\r\n" + std::to_string(i) + "\r\n" +
                 std::to_string(-i) + "\r\n";
    spit(dir / "dat" / "item.dat", cp932_from_utf8(items));
    start();
    ASSERT_FALSE(g.startup_failed) << screen.last_error;
    const TItem& last = g.tables.item_table[512];
    EXPECT_EQ(last.name, "品512");
    EXPECT_EQ(last.about, "説明");
    EXPECT_EQ(last.kind, 512);
    EXPECT_EQ(last.value, -512);
}

TEST(ItemDat, ABlankKindLineShiftsEveryLaterRecordByOneLine) {
    // records (剣, 説明, 3, 4) and (10, b, 7, 8) with the 3 blanked: record 0 takes its kind
    // from its value line and its value from record 1's name line, and record 1 starts at
    // what was its about line
    Reader r(cp932_from_utf8("剣\r\n説明\r\n\r\n4\r\n10\r\nb\r\n7\r\n8\r\n"), "dat/item.dat");
    auto t = std::make_unique<Tables>();
    read_table(*t, 8, r);  // item.dat, the ninth file
    const TItem& a = t->item_table[0];
    const TItem& b = t->item_table[1];
    const TItem& c = t->item_table[2];
    EXPECT_EQ(a.name, "剣");
    EXPECT_EQ(a.kind, 4);
    EXPECT_EQ(a.value, 10);
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.about, "7");
    EXPECT_EQ(b.kind, 8);
    EXPECT_EQ(b.value, 0);  // past the end of the file
    EXPECT_EQ(c.name, "");
}

TEST_F(FolderFixture, AStaffRollWithoutEndStillStartsTheGame) {
    ASSERT_TRUE(save_game(g));
    spit(dir / "dat" / "staff.dat", "STAFF\r\n");
    start();
    EXPECT_FALSE(g.startup_failed) << screen.last_error;
    EXPECT_EQ(g.tables.staff_lines[0], "STAFF");
    EXPECT_TRUE(check_tables(g.tables).empty());
}

}  // namespace
}  // namespace sol::test
