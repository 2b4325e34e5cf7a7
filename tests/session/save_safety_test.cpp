// The save is never lost: planted links are not followed, the file a save replaces is kept
// as my.dat.bak (a short one as my.dat.short), a save that is only out of reach stays where
// it is, the name keeps its own bytes, a full disk or a kill in mid-save leaves a whole
// save, and a second copy of the game on the same folder is told.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "folder_fixture.h"
#include "io/files.h"
#include "session/save.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

// Masking with perms::all keeps the nine read, write and execute bits and drops the set-ID and
// sticky bits, so the result compares equal to a plain rw or rwx combination.
fs::perms mode_of(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::all;
}

// Runs `f` in a child process, as the user nobody when this runs as root (so that
// permissions count), and returns what it wrote to its pipe.
std::string in_child(const std::function<std::string()>& f, bool as_nobody = false) {
    int p[2];
    if (::pipe(p) != 0) return "pipe failed";
    // The child works on a copy of the fixture: what f does to g, screen or log is lost to the
    // parent. Results come back as the returned string or as files on disk.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        // The group has to go first: once setuid has given up root, setgid would be refused. Exit
        // code 3 turns into the "[child failed]" mark in the result.
        if (as_nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // After f the child leaves through _exit, so the fixture's destructors and the test
        // runner's exit handlers do not run a second time in the copy.
        const std::string out = f();
        [[maybe_unused]] ssize_t n = ::write(p[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(p[1]);
    std::string out;
    char buf[4096];
    // read returns 0 once every write end is closed, which is why the parent closes its own p[1]
    // before this loop. Reading comes before waitpid because a child with more text than the pipe
    // holds would block in write and not exit.
    for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    ::close(p[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WIFEXITED is false for a child killed by a signal, so a crash is marked as well as a nonzero
    // exit. The mark is added behind whatever text had already arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "[child failed]";
    return out;
}

using SaveSafety = FolderFixture;

TEST_F(SaveSafety, PlantedLinksAreNeverFollowed) {
    spit(dir / "victim", "keep me");
    spit(dir / "victim2", "keep me too");
    // The links stand at the ".new" names beside the two files save_game writes. A save that
    // opened such a name and followed the link would overwrite the victim's text.
    fs::create_symlink(dir / "victim", dir / "dat" / "my.dat.new");
    fs::create_symlink(dir / "victim2", dir / "投稿.txt.new");
    g.my = hero(3);
    // Points above 10000 make save_game write 投稿.txt too, so the second link is put to the test as
    // well.
    g.my.point = 20000;
    ASSERT_TRUE(save_game(g)) << screen.last_error;
    EXPECT_EQ(slurp(dir / "victim"), "keep me");
    EXPECT_EQ(slurp(dir / "victim2"), "keep me too");
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(g.my));
    // symlink_status looks at the entry itself. A link renamed into place would pass the slurp
    // check above and fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "dat" / "my.dat")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "投稿.txt")));
}

TEST_F(SaveSafety, TheOldSavesPermissionBitsStay) {
    ASSERT_TRUE(save_game(g));
    // Owner-only bits differ from what a new file gets under a usual umask, so a replacement that
    // did not take over the old file's bits would show.
    fs::permissions(dir / "dat" / "my.dat", fs::perms::owner_read | fs::perms::owner_write);
    g.my.gold = 5;
    ASSERT_TRUE(save_game(g));
    EXPECT_EQ(mode_of(dir / "dat" / "my.dat"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveSafety, EveryReplacementKeepsThePreviousSaveAsBak) {
    g.my = hero(1);
    ASSERT_TRUE(save_game(g));
    EXPECT_FALSE(fs::exists(dir / "dat" / "my.dat.bak"));  // nothing was replaced
    g.my = hero(2);
    ASSERT_TRUE(save_game(g));
    // The backup is one save deep: after hero 2 is written it holds hero 1, and after hero 3 it
    // holds hero 2.
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.bak"), save_text(hero(1)));
    g.my = hero(3);
    ASSERT_TRUE(save_game(g));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat.bak"), save_text(hero(2)));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(hero(3)));
}

struct DamagedCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the list capture nothing; the
    // bytes are built when the test runs, not when the list is.
    std::string (*bytes)();
    const char* kept_as;  // where the damaged file is found after two saves
};

// Returns the first `lines` lines of a whole save with their line ends, so cut_after(1) is the
// name and its CRLF. `lines` must not exceed the 1104 lines of the text: find would then return
// npos, and npos + 2 wraps round to 1.
std::string cut_after(int lines) {
    std::string t = save_text(hero(4));
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i) at = t.find("\r\n", at) + 2;
    return t.substr(0, at);
}

// Little-endian UTF-16 with its byte order mark: "h" becomes 68 00. Putting a zero after each byte
// is right for ASCII input and for nothing beyond it.
std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class Damaged : public SaveSafety, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(Damaged, LoadsAsWrittenAndCostsNoGoodSave) {
    const DamagedCase& c = GetParam();
    const std::string good = save_text(hero(9));
    // A good backup is in place beforehand, so the test can see whether saving over the damaged
    // file pushes it out.
    spit(dir / "dat" / "my.dat.bak", good);
    const std::string damaged = c.bytes();
    spit(dir / "dat" / "my.dat", damaged);
    screen.answers = {false};  // not going on from the last whole save: the file as read
    start();
    ASSERT_FALSE(g.startup_failed) << screen.last_error;
    // This close is the first save over the damaged file, the moment at which it has to be moved
    // to its kept_as name.
    EXPECT_TRUE(FormClose(g));
    EXPECT_EQ(slurp(dir / "dat" / c.kept_as), damaged);
    // A short file gets a name of its own, which leaves my.dat.bak to the good save. The second
    // close replaces a whole save written in this run, and neither of the two kept files may
    // change through it.
    if (std::string(c.kept_as) == "my.dat.short") {
        // a second save in the same run keeps both the short file and the good one
        g.my.gold += 1;
        EXPECT_TRUE(FormClose(g));
        EXPECT_EQ(slurp(dir / "dat" / "my.dat.short"), damaged);
        EXPECT_EQ(slurp(dir / "dat" / "my.dat.bak"), good);
    }
    // The expected name line uses the bytes in g.slot.name_cp932, not player_name encoded again,
    // since a damaged name need not survive being decoded and encoded.
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), save_text(g.my, &g.slot.name_cp932));
}

// EndsAfterThePointLine keeps 1093 of 1104 lines, so the last 11 fields are missing. The first
// four cases are to be kept as my.dat.short; the UTF-16 one goes the ordinary way to my.dat.bak.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damaged,
    ::testing::Values(DamagedCase{"Empty", [] { return std::string(); }, "my.dat.short"},
                      DamagedCase{"EndsAfterThePointLine", [] { return cut_after(1093); },
                                  "my.dat.short"},
                      DamagedCase{"NameOnly", [] { return cut_after(1); }, "my.dat.short"},
                      DamagedCase{"LfOnly",
                                  [] {
                                      // Taking out each CR leaves all 1104 lines but makes the
                                      // file 1104 bytes shorter, and it counts as short too.
                                      std::string t = save_text(hero(4));
                                      std::string out;
                                      for (char ch : t)
                                          if (ch != '\r') out += ch;
                                      return out;
                                  },
                                  "my.dat.short"},
                      DamagedCase{"Utf16",
                                  [] {
                                      // One name and 1103 one-digit numbers make the 1104 lines of
                                      // a full save. That is 6 + 1103 * 3 = 3315 characters, or 2
                                      // + 6630 = 6632 bytes after utf16. i % 7 + 1 runs from 1 to
                                      // 7, so no number is 0.
                                      std::string t = "hero\r\n";
                                      for (int i = 0; i < 1103; ++i)
                                          t += std::to_string(i % 7 + 1) + "\r\n";
                                      return utf16(t);
                                  },
                                  "my.dat.bak"}),
    [](const auto& info) { return std::string(info.param.name); });

// `make` puts the obstacle where the save should be, and `reason` is a piece of the message the
// player must see. as_nobody is set where the obstacle is a permission, which root would walk
// past.
struct OutOfReachCase {
    const char* name;
    void (*make)(const fs::path& dir);
    bool as_nobody;
    const char* reason;
};

// Puts dat/ back to 0755 and my.dat to 0600. It also runs before any my.dat exists, hence the
// error_code overloads, whose results are dropped.
void restore(const fs::path& dir) {
    std::error_code ec;
    fs::permissions(dir / "dat",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    // This comes after dat/ itself is opened up: without search permission on the folder its
    // entries cannot be reached to change them.
    fs::permissions(dir / "dat" / "my.dat", fs::perms::owner_read | fs::perms::owner_write, ec);
}

class OutOfReach : public SaveSafety, public ::testing::WithParamInterface<OutOfReachCase> {};

TEST_P(OutOfReach, StopsNamingTheFileAndLeavesItInPlace) {
    const OutOfReachCase& c = GetParam();
    // the folders readable by anyone, so that only the case's own refusal counts
    fs::permissions(dir, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    restore(dir);
    // Fixture files may have been created with owner-only bits; 0644 lets the user nobody read
    // them. This runs before `make`, which sets up my.dat and its permissions for the case.
    for (const auto& e : fs::directory_iterator(dir / "dat"))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
    c.make(dir);
    // Start and close share one child, since the close depends on the startup_failed state the
    // start leaves in g.
    const std::string out = in_child(
        [&] {
            start();
            const bool closed = FormClose(g);
            return std::string(g.startup_failed ? "stopped " : "went on ") +
                   (closed ? "closed " : "open ") + screen.last_error;
        },
        c.as_nobody);
    // The parent needs its own access to dat/ back before the checks below look inside it.
    restore(dir);
    // rfind with position 0 is a prefix test: the start must have stopped and the close must still
    // have been allowed.
    EXPECT_EQ(out.rfind("stopped closed ", 0), 0u) << out;
    EXPECT_NE(out.find("dat/my.dat: "), std::string::npos) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    EXPECT_NE(out.find("セーブファイルはそのままにしてあります"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "dat" / "my.dat")));
    // The .broken name is for a save that was read and found unreadable as numbers; one that could
    // not be read at all must not be moved there.
    EXPECT_FALSE(fs::exists(dir / "dat" / "my.dat.broken"));
}

// The Fifo case also guards against a hang: a plain blocking open for reading would wait for a
// writer that does not come.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfReach,
    ::testing::Values(
        OutOfReachCase{"Fifo",
                       [](const fs::path& d) { ::mkfifo((d / "dat" / "my.dat").c_str(), 0644); },
                       false, "ふつうのファイルではありません"},
        OutOfReachCase{"Folder",
                       [](const fs::path& d) { fs::create_directory(d / "dat" / "my.dat"); }, false,
                       "フォルダです"},
        OutOfReachCase{"NoReadPermission",
                       [](const fs::path& d) {
                           spit(d / "dat" / "my.dat", save_text(hero(1)));
                           fs::permissions(d / "dat" / "my.dat", fs::perms::none);
                       },
                       true, "許可がありません (Permission denied)"},
        OutOfReachCase{"DatFolderWithoutSearchPermission",
                       [](const fs::path& d) {
                           spit(d / "dat" / "my.dat", save_text(hero(1)));
                           // Read without execute lets the names in dat/ be listed but no entry be
                           // opened. The message must therefore blame the folder, though my.dat's
                           // own bits are not the obstacle.
                           fs::permissions(d / "dat", fs::perms::owner_read |
                                                          fs::perms::group_read |
                                                          fs::perms::others_read);
                       },
                       true, "フォルダに入る許可がありません"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* bytes;
};

class NameBytes : public SaveSafety, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameBytes, AreWrittenBackAsTheyWereRead) {
    const std::string name = GetParam().bytes;
    std::string t = save_text(hero(5));
    // Only the first line is exchanged; the substr starts at its CRLF, so the line end and the
    // numbers stay as save_text wrote them.
    t = name + t.substr(t.find("\r\n"));
    spit(dir / "dat" / "my.dat", t);
    start();
    ASSERT_FALSE(g.startup_failed) << screen.last_error;
    ASSERT_TRUE(FormClose(g));
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), t);
    // a new name is the game's own text, written as CP932
    g.my.player_name = "新しい名前";
    ASSERT_TRUE(save_game(g));
    // The bytes read at the start belong to the old name. If the save went on using them after
    // player_name changed, the old name would still stand here.
    EXPECT_EQ(slurp(dir / "dat" / "my.dat").rfind(cp932_from_utf8("新しい名前") + "\r\n", 0), 0u);
}

// CP932 has some characters under more than one code, and some of these bytes form no character,
// so decoding and encoding again could alter them. The literal in StrayLeadBeforeAscii is split
// because a \x escape swallows every hex digit that follows, the A included.
INSTANTIATE_TEST_SUITE_P(Cases, NameBytes,
                         ::testing::Values(NameCase{"NecSelectedIbm", "\xED\x40\xED\x41\xEE\xFC"},
                                           NameCase{"NecSpecial", "\x87\x90\x87\x91\x87\x40"},
                                           NameCase{"Ibm", "\xFA\x40\xFA\x5C\xFB\x40"},
                                           NameCase{"StrayLeadBeforeAscii",
                                                    "\x81"
                                                    "A\x82\xA0"},
                                           NameCase{"StrayByteAtTheEnd", "abc\x82"},
                                           NameCase{"UndefinedBytes", "\xFF\xFD\xA0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen that says which kind of question it was asked.
struct AskingScreen : HeadlessScreen {
    std::vector<std::string> asked;
    // Marks the question and hands it to confirm, which gives the answer. A question put through
    // confirm directly leaves no entry in `asked`, so the two kinds can be told apart.
    bool confirm_default_no(const std::string& text) override {
        asked.push_back("no-default " + text);
        return confirm(text);
    }
};

TEST_F(SaveSafety, AFailedSaveGivesTheReasonInJapaneseAndItsQuestionDefaultsToNo) {
    AskingScreen asking;
    // A Game of its own on the same folder, because the fixture's g talks to the plain headless
    // screen.
    Game h(rng, asking, audio, dir);
    h.my = hero(1);
    // With the start box hidden the close counts as leaving a running game, not the title screen.
    h.w.start_box.visible = false;
    asking.answers = {true};
    {
        // The braces end the limit before the checks, so it covers the close alone.
        FileSizeLimit full(1024);  // a disk full halfway through the save
        EXPECT_TRUE(FormClose(h));
    }
    EXPECT_NE(asking.last_error.find(
                  "保存できませんでした: ファイルの大きさの上限を超えます (File too large)"),
              std::string::npos)
        << asking.last_error;
    ASSERT_EQ(asking.asked.size(), 1u);
    EXPECT_EQ(asking.asked[0].rfind("no-default セーブできないまま終了しますか？", 0), 0u);
}

struct UnwritableCase {
    const char* name;
    bool quit;  // the answer to "終了しますか？"
};

class UnwritableFolder : public SaveSafety, public ::testing::WithParamInterface<UnwritableCase> {};

// A game folder whose dat/ cannot be written keeps its save there all the same: the start
// says so at once and offers to quit, or to play on knowing that nothing is kept.
TEST_P(UnwritableFolder, StartUpSaysAtOnceAndOffersToQuitOrPlayWithoutSaving) {
    // A save made while dat/ is still writable gives the later comparison something to protect.
    ASSERT_TRUE(save_game(g));
    const std::string before = slurp(dir / "dat" / "my.dat");
    fs::permissions(dir, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    restore(dir);
    for (const auto& e : fs::directory_iterator(dir / "dat"))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
    // Read and search without write: the save can be loaded but no file can be created beside it.
    // Root would not be stopped by this, so the child runs as nobody.
    fs::permissions(dir / "dat", fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const bool quit = GetParam().quit;
    const std::string out = in_child(
        [&] {
            screen.answers = {quit};
            start();
            std::string seen = g.startup_failed ? "failed\n" : "";
            seen += "error " + screen.last_error + "\nquestion " + screen.last_question + "\n";
            seen += g.quit_at_start ? "quit\n" : "";
            // A successful close says nothing at the title screen. Hiding the start box makes the
            // missing autosave message below mean something, and clearing the log keeps the
            // start's own lines out.
            g.w.start_box.visible = false;
            log.clear();
            seen += FormClose(g) ? "closed\n" : "open\n";
            for (const auto& l : log) seen += l + "\n";
            return seen;
        },
        true);
    restore(dir);
    EXPECT_NE(out.find("error dat/my.dat に保存できません: 許可がありません"), std::string::npos)
        << out;
    EXPECT_NE(out.find("question 終了しますか？"), std::string::npos) << out;
    // This also catches the "[child failed]" mark of in_child, so a crashed child cannot pass.
    EXPECT_EQ(out.find("failed"), std::string::npos) << out;
    // Compared with the case's answer, so the line must be there for Quit and absent for
    // PlayWithoutSaving.
    EXPECT_EQ(out.find("quit\n") != std::string::npos, quit) << out;
    // nothing is tried, nothing is said to be saved
    EXPECT_NE(out.find("closed\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("オートセーブ完了"), std::string::npos) << out;
    EXPECT_EQ(out.find("保存できませんでした"), std::string::npos) << out;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnwritableFolder,
                         ::testing::Values(UnwritableCase{"Quit", true},
                                           UnwritableCase{"PlayWithoutSaving", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSafety, AWritableFolderIsNotMentionedAndTheProbeLeavesNothing) {
    // A start without a save reports that in last_error, which would spoil the check for silence.
    ASSERT_TRUE(save_game(g));
    start();
    EXPECT_EQ(screen.last_error, "");  // a writable folder is not mentioned
    EXPECT_EQ(screen.last_question, "");
    EXPECT_EQ(temporaries(dir / "dat"), std::vector<std::string>{});
}

TEST_F(SaveSafety, ASecondCopyOnTheSameFolderIsToldAndMayQuit) {
    // `first` has to live until the end of the test, as its lock is what the second one runs into.
    // Both are in one process, so the lock must tell holders apart by object and not by process.
    FolderLock first;
    EXPECT_FALSE(another_copy_quits(g, first));  // the first copy is asked nothing
    EXPECT_EQ(screen.last_question, "");
    FolderLock second;
    // One answer for each of the two calls with `second`: true quits, false plays on.
    screen.answers = {true, false};
    EXPECT_TRUE(another_copy_quits(g, second));
    EXPECT_NE(screen.last_question.find("すでに起動しています"), std::string::npos);
    EXPECT_FALSE(another_copy_quits(g, second));  // it goes on when the player says so
}

TEST_F(SaveSafety, AFullDiskLeavesTheOldSaveByteForByteAndNoSuccessMessage) {
    g.my = hero(1);
    g.w.start_box.visible = false;
    ASSERT_TRUE(save_game(g));
    const std::string before = slurp(dir / "dat" / "my.dat");
    // A process without privileges cannot raise a lowered hard limit again, so the limit is set in
    // a child and dies with it.
    const std::string out = in_child([&] {
        // the save is some 6 KB: a 1 KB limit stops it halfway, as a full disk would
        rlimit lim{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, write fails with EFBIG, and that is the reason expected in the message
        // below.
        ignore_file_size_signal();
        g.my = hero(2);
        log.clear();
        screen.answers = {true};  // quit without saving
        const bool closed = FormClose(g);
        std::string seen = closed ? "closed\n" : "open\n";
        for (const auto& l : log) seen += l + "\n";
        return seen;
    });
    EXPECT_EQ(out.rfind("closed\n", 0), 0u) << out;
    EXPECT_NE(out.find("保存できませんでした: ファイルの大きさの上限を超えます"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("オートセーブ完了"), std::string::npos) << out;
    EXPECT_EQ(slurp(dir / "dat" / "my.dat"), before);
    // A failed save must also take away what it had written so far, under the fixed name or a
    // temporary one.
    EXPECT_FALSE(fs::exists(dir / "dat" / "my.dat.new"));
    EXPECT_EQ(temporaries(dir / "dat"), std::vector<std::string>{});
}

TEST_F(SaveSafety, AKillInMidSaveLeavesTheOldOrTheNewSaveWhole) {
    // These two texts are the only whole states the save can have in this test, so anything else
    // on disk is a torn write.
    const std::string a = save_text(hero(1)), b = save_text(hero(2));
    std::mt19937 gen(20261220);  // the kill moments, the same on every run
    int old_found = 0, new_found = 0;
    g.my = hero(2);
    ASSERT_TRUE(save_game(g));  // so that there is a my.dat.bak from the start
    for (int trial = 0; trial < 100; ++trial) {
        g.my = hero(1);
        // This save must succeed whatever the previous kill left lying in the folder.
        ASSERT_TRUE(save_game(g));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            [[maybe_unused]] ssize_t n = ::write(ready[1], "x", 1);
            // Runs until it is killed. The first round writes hero 2 over the hero 1 on disk and
            // the rounds alternate from there, so each save changes the file.
            for (int i = 0;; ++i) {
                g.my = hero(i % 2 == 0 ? 2 : 1);
                save_game(g);
            }
        }
        ::close(ready[1]);
        char c;
        // Waits for the child's byte, so the delay below counts from a running child and not from
        // the fork.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        // A delay of 0 to 3999 microseconds spreads the kills over different steps of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(gen() % 4000));
        ::kill(pid, SIGKILL);
        // Once waitpid returns the child is gone and can write no more, so the files read below
        // are at rest.
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string now = slurp(dir / "dat" / "my.dat");
        ASSERT_TRUE(now == a || now == b) << "trial " << trial << ": " << now.size() << " bytes";
        old_found += now == a;
        new_found += now == b;
        // The backup is held to the same rule: a kill while it is being renewed must not leave it
        // missing or cut.
        const std::string bak = slurp(dir / "dat" / "my.dat.bak");
        ASSERT_TRUE(bak == a || bak == b) << "trial " << trial;
    }
    // The split is printed and not checked, as it depends on how fast the machine saves.
    std::printf("kills: %d found the old save, %d the new one\n", old_found, new_found);
}

}  // namespace
}  // namespace sol::test
