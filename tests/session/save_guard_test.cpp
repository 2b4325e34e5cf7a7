// No save is lost, even with two copies of the game on one folder, a kill at any step of a
// save, or a save that loads short or damaged: each copy writes through a file of its own,
// a file another copy saved is kept aside and told, and the last save that loaded whole is
// kept where no later save replaces it until the player goes on from it.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include "folder_fixture.h"
#include "io/files.h"
#include "io/places.h"
#include "io/reader.h"
#include "session/save.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

using SaveGuard = FolderFixture;

// A second copy of the game, on the folder of the test's own.
struct OtherCopy : FolderFixture {
    explicit OtherCopy(const fs::path& folder, const Tables& tables) {
        g.root = folder;
        g.tables = tables;
    }
    void TestBody() override {}
};

// What another copy of the game may have standing at the old temporary name my.dat.new:
// its finished new save, about to be renamed, or anything at all. It is never ours to remove.
struct ForeignCase {
    const char* name;
    void (*plant)(const fs::path& at);
};

class ForeignTemporary : public SaveGuard, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignTemporary, IsNeverRemovedNorStopsASave) {
    ASSERT_TRUE(save_game(g));
    const fs::path planted = dir / "dat" / "my.dat.new";
    GetParam().plant(planted);
    const auto before = fs::symlink_status(planted).type();
    const std::string bytes =
        fs::is_regular_file(fs::symlink_status(planted)) ? slurp(planted) : "";
    start();  // the start's check that the save can be written
    EXPECT_EQ(screen.last_error, "");
    g.my = hero(7);
    ASSERT_TRUE(save_game(g)) << screen.last_error;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(hero(7)));
    ASSERT_EQ(fs::symlink_status(planted).type(), before);
    if (before == fs::file_type::regular) {
        EXPECT_EQ(slurp(planted), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignTemporary,
    ::testing::Values(
        ForeignCase{"AnotherCopysFinishedSave",
                    [](const fs::path& p) { spit(p, save_text(hero(3))); }},
        ForeignCase{"AFolder", [](const fs::path& p) { fs::create_directories(p / "x"); }},
        ForeignCase{"ALink", [](const fs::path& p) { fs::create_symlink("/etc/passwd", p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The race that emptied my.dat: one copy's save stands written at its temporary name, about
// to take my.dat, when a second copy starts (and checks that it could save) and saves.
TEST_F(SaveGuard, ASecondCopyStartingInTheMiddleOfASaveCostsItNothing) {
    start();
    OtherCopy other(dir, g.tables);  // a second game on the same folder
    bool ran = false;
    g.slot.step = [&](const char* step) {
        if (std::strcmp(step, "exchange") != 0 || ran) return;
        ran = true;
        other.start();
        other.g.my = hero(8);
        ASSERT_TRUE(save_game(other.g));
    };
    g.my = hero(1);
    g.w.start_box.visible = false;
    ASSERT_TRUE(save_game(g)) << screen.last_error;
    ASSERT_TRUE(ran);
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(hero(1)));
    // the second copy's save came after this one had read my.dat: it is kept and told
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.other"), save_text(hero(8)));
    EXPECT_NE(screen.last_info.find("ほかのゲームが dat/my.dat に保存していました"),
              std::string::npos)
        << screen.last_info;
    EXPECT_NE(screen.last_info.find("my.dat.other"), std::string::npos);
    EXPECT_EQ(temporaries(dir / "dat"), std::vector<std::string>{});
}

// Under a busy race a file system gave another copy's new save the number of a file this
// copy had read, freed meanwhile, with the same size and, within one tick of its clock, the
// same times: by those alone it passed for the file read, and went to my.dat.bak, over a
// save that was then lost. Its bytes tell it apart.
TEST_F(SaveGuard, AnotherCopysSaveThatLooksLikeTheFileReadIsKeptAsideByItsBytes) {
    start();
    OtherCopy other(dir, g.tables);
    other.start();
    other.g.my = hero(8);
    ASSERT_TRUE(save_game(other.g));
    // what the file system could show: the other's file with the identity of the one read
    g.slot.known = read_file(dir / "dat" / "my.dat").id;
    g.my = hero(1);
    ASSERT_TRUE(save_game(g)) << screen.last_error;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(hero(1)));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.other"), save_text(hero(8)));
    EXPECT_NE(screen.last_info.find("my.dat.other"), std::string::npos) << screen.last_info;
    // its own file, read back whole, still goes to my.dat.bak as always
    screen.last_info.clear();
    g.my = hero(2);
    ASSERT_TRUE(save_game(g));
    EXPECT_EQ(screen.last_info, "");
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.bak"), save_text(hero(1)));
}

TEST_F(SaveGuard, EachOverwriteOfAnotherCopysSaveIsKeptUnderANameOfItsOwnAndTold) {
    start();
    OtherCopy other(dir, g.tables);
    other.start();
    for (i32 round = 1; round <= 3; ++round) {
        // each copy in turn finds the other's save at my.dat, keeps it and tells
        other.g.my = hero(round * 10);
        ASSERT_TRUE(save_game(other.g));
        g.my = hero(round);
        ASSERT_TRUE(save_game(g));
        const std::string& told = screen.last_info;
        const auto from = told.find("そちらのセーブは "), to = told.find(" として残して");
        ASSERT_NE(from, std::string::npos) << told;
        const std::string kept = told.substr(from + std::strlen("そちらのセーブは "),
                                             to - from - std::strlen("そちらのセーブは "));
        EXPECT_EQ(slurp(dir / "dat" / kept), save_text(hero(round * 10))) << kept;
        screen.last_info.clear();
    }
    // its own saves, one after another, replace each other as always
    screen.last_info.clear();
    g.my = hero(5);
    ASSERT_TRUE(save_game(g));
    EXPECT_EQ(screen.last_info, "");
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.bak"), save_text(hero(3)));
}

// The kill matrix: a save stopped dead before each of its system calls in turn leaves the
// old save or the new one whole at my.dat, my.dat.bak the one before, and nothing a later
// start does not clear.
struct KillCase {
    const char* name;
    bool had_save, had_bak;
};

class KillAtEveryStep : public SaveGuard, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillAtEveryStep, LeavesTheOldOrTheNewSaveWhole) {
    const KillCase& c = GetParam();
    const std::string older = save_text(hero(1)), old = save_text(hero(2)),
                      now = save_text(hero(3));
    auto prepare = [&] {
        fs::remove_all(dir / "dat" / "my.dat");
        fs::remove_all(dir / "dat" / "my.dat.bak");
        fs::remove(dir / "dat" / "my.dat.other");
        for (const auto& t : temporaries(dir / "dat")) fs::remove(dir / "dat" / t);
        if (c.had_bak) spit(dir / "dat" / "my.dat.bak", older);
        if (c.had_save) spit(dir / "dat" / "my.dat", old);
    };
    // the steps of one whole save, counted
    prepare();
    start();
    int steps = 0;
    g.slot.step = [&](const char*) { ++steps; };
    g.my = hero(3);
    ASSERT_TRUE(save_game(g));
    ASSERT_GT(steps, 5);
    for (int k = 1; k <= steps; ++k) {
        prepare();
        start();
        g.my = hero(3);
        g.slot.step = [k, n = 0](const char*) mutable {
            if (++n == k) ::raise(SIGKILL);
        };
        pid_t pid = ::fork();
        if (pid == 0) {
            save_game(g);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << k;
        const std::string at = slurp(dir / "dat" / "my.dat");
        if (c.had_save) {
            ASSERT_TRUE(at == old || at == now) << "step " << k << ": " << at.size() << " bytes";
        } else {
            ASSERT_TRUE(at == now || !fs::exists(dir / "dat" / "my.dat")) << "step " << k;
        }
        // the one before is rotated only once the new save holds my.dat
        const std::string bak = slurp(dir / "dat" / "my.dat.bak");
        if (at == old || !c.had_save) {
            ASSERT_EQ(bak, c.had_bak ? older : "") << "step " << k;
        } else {
            // killed between the two steps, the old save lies under the dead save's own name
            ASSERT_TRUE(bak == old || bak == (c.had_bak ? older : "")) << "step " << k;
        }
        // a start that holds the folder leaves no temporary of the dead save behind, and
        // keeps a whole file it finds among them
        FolderLock lock;
        EXPECT_FALSE(another_copy_quits(g, lock));
        ASSERT_EQ(temporaries(dir / "dat"), std::vector<std::string>{}) << "step " << k;
        if (c.had_save) {
            ASSERT_TRUE(at == old || bak == old || slurp(dir / "dat" / "my.dat.other") == old)
                << "step " << k << ": the old save was lost";
        }
    }
    std::printf("kill matrix, %s: killed before each of %d system calls, no save lost\n", c.name,
                steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillAtEveryStep,
                         ::testing::Values(KillCase{"FirstSave", false, false},
                                           KillCase{"ReplacingASave", true, false},
                                           KillCase{"ReplacingASaveAndItsBak", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save is a plain file of the player's: only the permission bits of the old one carry over.
struct ModeCase {
    const char* name;
    mode_t old_mode, new_mode;
};

class ModeBits : public SaveGuard, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeBits, OnlyThePermissionBitsCarryOver) {
    ASSERT_TRUE(save_game(g));
    ASSERT_EQ(::chmod((dir / "dat" / "my.dat").c_str(), GetParam().old_mode), 0);
    g.my.gold = 5;
    ASSERT_TRUE(save_game(g));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "dat" / "my.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, GetParam().new_mode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModeBits,
                         ::testing::Values(ModeCase{"Plain", 0640, 0640},
                                           ModeCase{"Setuid", 04755, 0755},
                                           ModeCase{"Setgid", 02750, 0750},
                                           ModeCase{"Sticky", 01644, 0644}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a damaged save is set aside, or when my.dat loads short or is missing, the last save
// that loaded whole (my.dat.bak) is offered, and kept as my.dat.good whatever the answer:
// saves of this run and of the next never replace it.
struct WholeCopyCase {
    const char* name;
    std::string (*bytes)();  // what my.dat holds; nullptr: no my.dat
    const char* told;        // the information box, or "" when none is shown
    bool startup_stops;      // on No
};

std::string lf_only() {
    std::string out;
    for (char ch : save_text(hero(4)))
        if (ch != '\r') out += ch;
    return out;
}

class WholeCopy : public SaveGuard,
                  public ::testing::WithParamInterface<std::tuple<WholeCopyCase, bool>> {};

TEST_P(WholeCopy, IsOfferedAndNeverLost) {
    const auto& [c, yes] = GetParam();
    const std::string good = save_text(hero(9));
    spit(dir / "dat" / "my.dat.bak", good);
    std::string damaged;
    if (c.bytes) {
        damaged = c.bytes();
        spit(dir / "dat" / "my.dat", damaged);
    }
    screen.answers = {yes};
    start();
    EXPECT_EQ(screen.last_info.find(c.told) != std::string::npos, true) << screen.last_info;
    if (*c.told == 0) {
        EXPECT_EQ(screen.last_info, "");
    }
    EXPECT_NE(screen.last_question.find("最後にまるごと読めたセーブを my.dat.good として残して"),
              std::string::npos)
        << screen.last_question;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.good"), good);
    if (c.bytes && !damaged.empty()) {
        // the damaged file is kept too, under the name the box gave
        const bool short_kept = fs::exists(dir / "dat" / "my.dat.short");
        EXPECT_EQ(slurp(dir / "dat" / (short_kept ? "my.dat.short" : "my.dat.broken")), damaged);
    }
    if (yes) {
        ASSERT_FALSE(g.startup_failed);
        EXPECT_EQ(save_text(g.my), good);  // going on from the whole save
        g.w.start_box.visible = false;
        EXPECT_TRUE(FormClose(g));
        EXPECT_EQ(slurp(dir / "dat" / "my.dat"), good);
        return;
    }
    EXPECT_EQ(g.startup_failed, c.startup_stops);
    // this run closes twice, and the next run too: the damaged hero is saved each time
    for (int run = 0; run < 2 && !g.startup_failed; ++run) {
        if (run == 1) {
            screen.answers = {false};
            start();
        }
        g.w.start_box.visible = false;
        EXPECT_TRUE(FormClose(g));
        g.my.gold += 1;
        EXPECT_TRUE(FormClose(g));
    }
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.good"), good);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeCopy,
    ::testing::Combine(
        ::testing::Values(WholeCopyCase{"Short", [] { return save_text(hero(4)).substr(0, 300); },
                                        "dat/my.dat は途中で終わっていました", false},
                          WholeCopyCase{"Empty", [] { return std::string(); },
                                        "dat/my.dat は途中で終わっていました", false},
                          WholeCopyCase{"LfOnly", lf_only, "dat/my.dat は途中で終わっていました",
                                        false},
                          WholeCopyCase{"Damaged",
                                        [] {
                                            std::string t = save_text(hero(4));
                                            return t.insert(t.find("\r\n") + 2, "x");
                                        },
                                        "読み込みはここで止まりました", true},
                          WholeCopyCase{"Missing", nullptr, "", false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_GoOnFromIt" : "_KeepTodaysReading");
    });

TEST_F(SaveGuard, AShortSaveIsToldInTheInformationBoxNamingTheFileKeptAside) {
    spit(dir / "dat" / "my.dat", lf_only());
    start();  // no whole copy: nothing to offer
    EXPECT_EQ(screen.last_error, "");
    EXPECT_EQ(screen.last_question, "");
    EXPECT_NE(screen.last_info.find("もとのファイルは my.dat.short として残してあります"),
              std::string::npos)
        << screen.last_info;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.short"), lf_only());
    // an odd but whole save loads silently
    screen.last_info.clear();
    std::string t = save_text(hero(4));
    spit(dir / "dat" / "my.dat", t + "extra\r\n");
    start();
    EXPECT_EQ(screen.last_info, "");
    EXPECT_EQ(screen.last_error, "");
}

// The installed game's first start copies the starting save in; a start after the save was
// set aside does not, so the whole copy is offered and no starting save can replace it.
TEST_F(SaveGuard, AnInstalledStartAfterASetAsideCopiesNoStartingSaveOverTheWholeOne) {
    const fs::path saves = dir / "xdg" / "solberion";
    fs::create_directories(saves);
    spit(dir / "dat" / "my.dat", save_text(hero(66)));  // the installed starting save
    spit(saves / "my.dat.bak", save_text(hero(9)));
    spit(saves / "my.dat.broken", "damaged");
    EXPECT_EQ(prepare_saves(Places{dir, saves, {}}), "");
    EXPECT_FALSE(fs::exists(saves / "my.dat"));
    g.slot.folder = saves;
    screen.answers = {true};
    start();
    ASSERT_FALSE(g.startup_failed);
    EXPECT_EQ(save_text(g.my), save_text(hero(9)));
    EXPECT_EQ(slurp(saves / "my.dat.good"), save_text(hero(9)));
}

// The replay driver refuses a name the save could not carry back; what it allows does
// come back from the save as it was.
struct NameCase {
    const char* name;
    const char* utf8;
    bool carried;
};

class SaveableName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveableName, IsRefusedExactlyWhenTheSaveWouldNotBringItBack) {
    const NameCase& c = GetParam();
    Tmy m = hero(2);
    m.player_name = c.utf8;
    Tmy back;
    bool comes_back = false;
    try {
        const SaveRead got = read_save(back, save_text(m), "my.dat");
        comes_back = !got.short_file && back.player_name == m.player_name && back.hp == m.hp;
    } catch (const LoadError&) {
        // a line of the name read as a number
    }
    EXPECT_EQ(comes_back, c.carried);
    EXPECT_EQ(name_unsaveable(c.utf8).empty(), c.carried) << name_unsaveable(c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveableName,
                         ::testing::Values(NameCase{"Japanese", "勇者 ﾈｸﾛ", true},
                                           NameCase{"LineFeed", "ダイ\nチ", true},
                                           NameCase{"Tab", "ダイ\tチ", true},
                                           NameCase{"NecSpecial", "①Ⅹ", true},
                                           NameCase{"CarriageReturn", "ダイ\rチ", false},
                                           NameCase{"CtrlZ",
                                                    "ダイ\x1A"
                                                    "チ",
                                                    false},
                                           NameCase{"Hangul", "다이치", false},
                                           NameCase{"Emoji", "勇者\xF0\x9F\x98\x80", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
