// The settings file is read and written through the game's own file routines: a lock left
// behind in any form is never waited on, a FIFO or a huge file is refused at once, a link
// planted there is replaced and never followed, and a kept zoom in the old form reads on.
#include "io/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "io/files.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

// The settings file's folder exists but the file does not: each test plants what it wants to find
// there.
struct SettingsFolder : ::testing::Test {
    fs::path dir, conf;
    void SetUp() override {
        char tmpl[] = "/tmp/solberion-settings-XXXXXX";
        dir = ::mkdtemp(tmpl);
        conf = dir / "solberion" / "solberion.conf";
        // Only the parent is made, so a case can still put a FIFO or a link at the file's own
        // path.
        fs::create_directories(conf.parent_path());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

struct SettingsCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and derive each path
    // from the one they are given.
    void (*plant)(const fs::path& conf);
    const char* read_before;  // the zoom read before the write; "" for none
    const char* fault;        // what the read says of the file, "" for nothing
};

class HostileSettings : public SettingsFolder,
                        public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(HostileSettings, AreReadAndWrittenAtOnceWithoutFollowingAnything) {
    const SettingsCase& c = GetParam();
    // Lies outside the settings folder, as the target of the planted link; its text must be the
    // same after the write.
    spit(dir / "victim", "keep me");
    c.plant(conf);
    const SettingRead before = read_setting(conf, "window/zoom");
    // A missing value and an empty one both compare as "" here; the fault text tells a refused
    // file from one that lacks the key.
    EXPECT_EQ(before.value.value_or(""), c.read_before);
    EXPECT_NE(before.fault.find(c.fault), std::string::npos) << before.fault;
    // Searching for "" succeeds in any text, so the check above proves nothing when no fault is
    // expected and an exact comparison is needed.
    if (!*c.fault) {
        EXPECT_EQ(before.fault, "");
    }
    ASSERT_EQ(write_setting(conf, "window/zoom", "2"), "");
    // symlink_status looks at the link itself, so a link left in place fails here even if it
    // points to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(conf)));
    EXPECT_EQ(read_setting(conf, "window/zoom").value.value_or(""), "2");
    std::ifstream victim(dir / "victim");
    std::string kept((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep me");
    // A successful write must leave no temporary file beside the settings.
    for (const auto& e : fs::directory_iterator(conf.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos) << e.path();
}

// Each row is both read and written. The FIFO has no writer, so an ordinary blocking open for
// reading would hang the test instead of failing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettings,
    ::testing::Values(
        SettingsCase{"KeptInTheOldForm",
                     [](const fs::path& c) { spit(c, "[General]\nfoo=1\n\n[window]\nzoom=3\n"); },
                     "3", ""},
        SettingsCase{"LockLeftAsAFolder",
                     [](const fs::path& c) {
                         // With CR LF line ends the value must still read as "3", without the CR.
                         spit(c, "[window]\r\nzoom=3\r\n");
                         // The folder is not empty, so it could not be cleared away by removing a
                         // single file or an empty folder.
                         fs::create_directories(c.string() + ".lock/x");
                     },
                     "3", ""},
        SettingsCase{"EmptyLock",
                     [](const fs::path& c) {
                         spit(c, "[window]\nzoom=4\n");
                         spit(c.string() + ".lock", "");
                     },
                     "4", ""},
        SettingsCase{"ForeignLock",
                     [](const fs::path& c) {
                         spit(c, "[window]\nzoom=1\n");
                         // The lock names a holder, yet the read and the write must go through
                         // just as they do with an empty one.
                         spit(c.string() + ".lock", "99999\nother-host\nsolberion\n");
                     },
                     "1", ""},
        SettingsCase{"Fifo", [](const fs::path& c) { ::mkfifo(c.c_str(), 0644); }, "",
                     "ふつうのファイルではありません"},
        SettingsCase{"ThreeGigabytes",
                     [](const fs::path& c) {
                         spit(c, "");
                         // The cast comes before the shift because 3 << 30 is 3221225472, more
                         // than a 32-bit int can hold.
                         fs::resize_file(c, std::uintmax_t(3) << 30);  // sparse: no disk used
                     },
                     "", "ファイルが大きすぎます"},
        SettingsCase{"PlantedLink",
                     [](const fs::path& c) {
                         // Two levels up from the file is the test's folder, where the victim was
                         // written.
                         fs::create_symlink(c.parent_path().parent_path() / "victim", c);
                     },
                     "", ""},
        SettingsCase{"Missing", [](const fs::path&) {}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An existing key is changed where it stands, with the blank line, the other keys and the order of
// sections kept byte for byte. A key that is missing from an existing section is then added
// without disturbing its neighbours.
TEST_F(SettingsFolder, AWriteKeepsTheOtherLines) {
    spit(conf, "[General]\nfoo=1\n\n[window]\nzoom=3\nwidth=9\n[audio]\nvolume=5\n");
    ASSERT_EQ(write_setting(conf, "window/zoom", "2"), "");
    std::ifstream in(conf);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[General]\nfoo=1\n\n[window]\nzoom=2\nwidth=9\n[audio]\nvolume=5\n");
    ASSERT_EQ(write_setting(conf, "audio/mute", "1"), "");
    EXPECT_EQ(read_setting(conf, "audio/mute").value.value_or(""), "1");
    EXPECT_EQ(read_setting(conf, "audio/volume").value.value_or(""), "5");
    EXPECT_EQ(read_setting(conf, "window/zoom").value.value_or(""), "2");
}

TEST_F(SettingsFolder, AFolderThatCannotBeWrittenIsSaid) {
    // A regular file in the middle of the path makes the folder impossible to create, even for a
    // user whom permissions do not stop.
    spit(dir / "file", "");
    const std::string why =
        write_setting(dir / "file" / "solberion" / "solberion.conf", "window/zoom", "2");
    EXPECT_NE(why.find("を作れません"), std::string::npos) << why;
}

// An absolute XDG folder wins; a relative or unset one gives way to .config under the home.
// Without an absolute home either, the result is an empty path.
TEST(SettingsPlace, FollowsTheXdgRules) {
    EXPECT_EQ(settings_file("/x/conf", "/home/a"), fs::path("/x/conf/solberion/solberion.conf"));
    EXPECT_EQ(settings_file("rel/conf", "/home/a"),
              fs::path("/home/a/.config/solberion/solberion.conf"));
    EXPECT_EQ(settings_file(nullptr, "/home/a"),
              fs::path("/home/a/.config/solberion/solberion.conf"));
    EXPECT_EQ(settings_file(nullptr, "home"), fs::path());
    EXPECT_EQ(settings_file(nullptr, nullptr), fs::path());
    // The empty path from the two cases above must be answered with a message and not written to.
    EXPECT_NE(write_setting(fs::path(), "window/zoom", "2"), "");
}

}  // namespace
}  // namespace sol::test
