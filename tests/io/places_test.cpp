// Where the content and the save are: a game folder keeps everything beside the executable;
// an installed game reads the installed data and keeps its save in the player's data folder,
// started from the starting save on the first run and never replaced after.
#include "io/places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "io/files.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

// Every test works in a fresh folder of its own, so neither the real home nor an installed game
// can sway the outcome.
struct Prefix : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with the name it picked, so this has to be a
        // writable array and not a string literal.
        char tmpl[] = "/tmp/solberion-places-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes the write permission from "game", and entries cannot be deleted from a
        // folder that lacks it, so the owner's bits come back first. The error code keeps this
        // quiet in the tests that have no such folder.
        fs::permissions(dir / "game", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    void write(const fs::path& p, const std::string& text) {
        // The stream is a temporary that closes at the end of its statement, so the bytes are in
        // the file before the caller goes on.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string read(const fs::path& p) { return read_file(p).bytes; }
};

enum class Xdg { unset, set, relative };

struct PlaceCase {
    const char* name;
    bool dat_beside, installed;
    Xdg xdg;
    // Joined to the test's folder only when compared, because the temporary name is not known when
    // the table is built.
    const char* root;   // under the test's folder
    const char* saves;  // under the test's folder, "" for the game folder itself
};

class Places_ : public Prefix, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Places_, ChoosesContentAndSave) {
    const PlaceCase& c = GetParam();
    if (c.dat_beside) fs::create_directories(dir / "usr/games/dat");
    fs::create_directories(dir / "usr/games");
    if (c.installed) fs::create_directories(dir / "usr/share/solberion/dat");
    // The relative form is a plain string; the set form is absolute because the test's folder is.
    const std::string xdg = c.xdg == Xdg::relative ? "rel/data" : (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    // A null pointer stands for a variable that is not set, which is a different input from an
    // empty string.
    Places p =
        find_places(dir / "usr/games", c.xdg == Xdg::unset ? nullptr : xdg.c_str(), home.c_str());
    EXPECT_EQ(p.root, dir / c.root);
    // An empty save path means the game folder itself. It is compared as a bare empty path, since
    // joining "" to the folder would give that folder with a trailing separator instead.
    EXPECT_EQ(p.saves, *c.saves ? dir / c.saves : fs::path());
}

// The first row has both data folders and expects the one beside the executable, so that one takes
// precedence. With no data in either place the root still falls back to the executable's folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, Places_,
    ::testing::Values(PlaceCase{"game_folder", true, true, Xdg::set, "usr/games", ""},
                      PlaceCase{"installed", false, true, Xdg::set, "usr/share/solberion",
                                "xdg/solberion"},
                      PlaceCase{"installed_without_xdg", false, true, Xdg::unset,
                                "usr/share/solberion", "home/.local/share/solberion"},
                      PlaceCase{"relative_xdg_ignored", false, true, Xdg::relative,
                                "usr/share/solberion", "home/.local/share/solberion"},
                      PlaceCase{"no_content_anywhere", false, false, Xdg::set, "usr/games", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefix, GameFolderThatCannotBeWrittenKeepsItsSaveInItsOwnDat) {
    // never in the player's data folder: the progress would split between the two
    fs::create_directories(dir / "game/dat");
    ::chmod((dir / "game/dat").c_str(), 0555);
    ::chmod((dir / "game").c_str(), 0555);
    const std::string xdg = (dir / "xdg").string();
    // The home is null here, so a result that needed it could not come out right by chance.
    Places p = find_places(dir / "game", xdg.c_str(), nullptr);
    EXPECT_EQ(p.root, dir / "game");
    EXPECT_EQ(p.saves, fs::path());
}

TEST_F(Prefix, AnInstalledGameWithNoAbsoluteHomeHasNoPlaceForItsSave) {
    // never a guessable folder under /tmp: the game stops, naming what is wrong
    fs::create_directories(dir / "usr/games");
    fs::create_directories(dir / "usr/share/solberion/dat");
    // Neither value is absolute, and the XDG value passed with them is relative too, so no base
    // for the save is left.
    for (const char* home : {"relative/home", ""}) {
        Places p = find_places(dir / "usr/games", "rel/data", home);
        EXPECT_EQ(p.saves, fs::path()) << home;
        EXPECT_NE(p.fault.find("HOME"), std::string::npos) << home;
    }
    // The fault has to quote the rejected value as well as name the variable.
    EXPECT_NE(
        find_places(dir / "usr/games", "rel/data", "relative/home").fault.find("relative/home"),
        std::string::npos);
    // An absolute XDG folder is enough by itself: the bad home is then not held against the
    // player.
    EXPECT_EQ(find_places(dir / "usr/games", "/abs/data", "relative/home").saves,
              fs::path("/abs/data/solberion"));
}

TEST_F(Prefix, FirstStartCopiesTheStartingSaveOnceAndNeverAgain) {
    write(dir / "share/dat/my.dat", "ダイチ start");
    Places p{dir / "share", dir / "xdg/solberion", {}};
    EXPECT_EQ(prepare_saves(p), "");
    EXPECT_EQ(read(dir / "xdg/solberion/my.dat"), "ダイチ start");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "xdg/solberion").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode; what remains must be exactly read, write and
    // enter for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The text now differs from the starting save, so a second copy would show up in the next
    // read.
    write(dir / "xdg/solberion/my.dat", "played");
    EXPECT_EQ(prepare_saves(p), "");
    EXPECT_EQ(read(dir / "xdg/solberion/my.dat"), "played");
    EXPECT_FALSE(fs::exists(dir / "xdg/solberion/my.dat.new"));
    // Looks for ".new" anywhere in a name, which also catches a temporary file with something
    // added after it.
    for (const auto& e : fs::directory_iterator(dir / "xdg/solberion"))
        EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();
}

TEST_F(Prefix, NoStartingSaveLeavesTheFolderEmptyForANewGame) {
    fs::create_directories(dir / "share/dat");
    Places p{dir / "share", dir / "xdg/solberion", {}};
    EXPECT_EQ(prepare_saves(p), "");
    EXPECT_TRUE(fs::is_directory(dir / "xdg/solberion"));
    EXPECT_TRUE(fs::is_empty(dir / "xdg/solberion"));
}

TEST_F(Prefix, ASaveFolderThatCannotBeMadeIsSaid) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the permissions are.
    write(dir / "file", "");
    Places p{dir / "share", dir / "file/solberion", {}};
    EXPECT_NE(prepare_saves(p).find("file/solberion"), std::string::npos);
}

}  // namespace
}  // namespace sol::test
