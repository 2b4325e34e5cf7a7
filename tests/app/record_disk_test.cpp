// A recording the disk cannot take any more is said once on standard error, and the game
// goes on; a recording needs a file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/record.h"
#include "folder_fixture.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

using RecordDisk = FolderFixture;

TEST_F(RecordDisk, AFullDiskIsSaidOnceAndTheGameGoesOn) {
    Recorder rec;
    ASSERT_EQ(rec.open(dir / "bug.txt"), "");
    start();
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(512);  // the hero's record alone is some 10 KB of set lines
        rec.started(g, 1);
        EXPECT_EQ(rec.press(g, "BitBtn2"), "");  // CONTINUE, as the player pressed it
        rec.press(g, "go_b");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("solberion: 記録を書けません。記録はここまでです: "), std::string::npos)
        << said;
    EXPECT_NE(said.find("ファイルの大きさの上限を超えます"), std::string::npos) << said;
    EXPECT_EQ(said.find("記録を書けません"), said.rfind("記録を書けません"));  // once
    EXPECT_FALSE(g.w.start_box.visible);
}

TEST(RecordName, AnEmptyNameIsRefused) {
    Recorder rec;
    EXPECT_EQ(rec.open(""), "記録するファイルの名前がありません");
    EXPECT_FALSE(rec.is_open());
}

}  // namespace
}  // namespace sol::test
