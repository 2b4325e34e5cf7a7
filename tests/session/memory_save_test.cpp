// The save kept in memory (what the benchmark bot and the soak save through) takes the same
// steps as the save on disk: the same files with the same bytes and bits after every save,
// and the same refusals; a step made to fail there fails the save as the system's would.
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>

#include "folder_fixture.h"
#include "io/memory_disk.h"
#include "session/save.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;
using Step = MemoryDisk::Step;

// A file as the comparison shows it: its size, a hash of its bytes and its bits.
std::string summary(const std::string& bytes, mode_t mode) {
    return std::to_string(bytes.size()) + " bytes #" +
           std::to_string(std::hash<std::string>{}(bytes)) + " mode " + std::to_string(mode);
}

// The same game twice over: `g` saves into its folder on disk, `h` into a folder in memory
// under the same path.
struct MemorySave : FolderFixture {
    MemoryDisk disk;
    HeadlessScreen mem_screen;
    Game h{rng, mem_screen, audio, dir};
    MemorySave() {
        h.slot.disk = &disk;
        h.tables = g.tables;
        disk.add_folder(dir.string());
        disk.add_folder((dir / "dat").string());
    }
    std::string save() const { return (dir / "dat" / "my.dat").string(); }
    // A file put in both folders, with its bits.
    void plant(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
        spit(dir / "dat" / name, bytes);
        ::chmod((dir / "dat" / name).c_str(), mode);
        disk.put((dir / "dat" / name).string(), bytes, mode);
    }
    // Every file of the folder on disk, with its bits after it.
    std::map<std::string, std::string> on_disk() const {
        std::map<std::string, std::string> out;
        for (const fs::path& f : {dir, dir / "dat"})
            for (const auto& e : fs::directory_iterator(f)) {
                if (!e.is_regular_file()) continue;
                const std::string name = e.path().filename().string();
                if (f == dir / "dat" && name.size() > 4 && name.ends_with(".dat") &&
                    name != "my.dat")
                    continue;  // the tables
                struct stat st {};
                ::stat(e.path().c_str(), &st);
                out[e.path().string()] = summary(slurp(e.path()), st.st_mode & 07777);
            }
        return out;
    }
    std::map<std::string, std::string> in_memory() const {
        std::map<std::string, std::string> out;
        for (const auto& [path, bytes] : disk.files()) out[path] = summary(bytes, disk.mode(path));
        return out;
    }
};

struct Sequence {
    const char* name;
    std::function<void(MemorySave&)> before;  // what the folders hold, and how the games start
    int saves;
};

struct SameSteps : MemorySave, ::testing::WithParamInterface<Sequence> {};

TEST_P(SameSteps, LeaveTheSameFilesAfterEverySave) {
    GetParam().before(*this);
    for (int k = 0; k < GetParam().saves; ++k) {
        g.my = h.my = hero(k + 1);
        g.my.point = h.my.point = k * 6000;  // from the third save on, the ranking file too
        const bool on_disk_saved = save_game(g);
        EXPECT_EQ(save_game(h), on_disk_saved) << "save " << k;
        EXPECT_EQ(mem_screen.last_error, screen.last_error) << "save " << k;
        EXPECT_EQ(in_memory(), on_disk()) << "after save " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameSteps,
    ::testing::Values(Sequence{"NoSaveYet", [](MemorySave&) {}, 4},
                      Sequence{"AnOldSaveKeepsItsBitsAndBecomesTheBak",
                               [](MemorySave& f) { f.plant("my.dat", "old\r\n", 0600); }, 3},
                      Sequence{"AfterAShortSaveTheBakIsLeftAlone",
                               [](MemorySave& f) {
                                   f.plant("my.dat", "short\r\n");
                                   f.plant("my.dat.bak", "the good one\r\n");
                                   f.g.slot.was_short = f.h.slot.was_short = true;
                               },
                               3},
                      Sequence{"OtherFilesBesideItStay",
                               [](MemorySave& f) {
                                   f.plant("my.dat", "old\r\n");
                                   f.plant("my.dat.new", "stale");
                                   f.plant("my.dat.bak.new", "stale too");
                               },
                               2},
                      Sequence{"AFolderAtTheSaveIsRefused",
                               [](MemorySave& f) {
                                   fs::create_directories(f.dir / "dat" / "my.dat" / "x");
                                   f.disk.add_folder(f.save());
                               },
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

struct Injected {
    const char* name;
    Step step;
    int err;
    bool saved;
    const char* why;  // in the error box when the save fails
    int nth = 1;      // the call of that step that fails
};

struct FailingStep : MemorySave, ::testing::WithParamInterface<Injected> {};

TEST_P(FailingStep, FailsTheSaveAsTheSystemWouldAndKeepsTheOldSave) {
    const Injected& c = GetParam();
    plant("my.dat", "old\r\n", 0600);
    h.my = hero(7);
    disk.fail(c.step, c.err, c.nth);
    EXPECT_EQ(save_game(h), c.saved);
    const std::string* now = disk.bytes(save());
    ASSERT_NE(now, nullptr);
    if (c.saved) {
        EXPECT_EQ(*now, save_text(h.my));
        EXPECT_EQ(disk.mode(save()), c.step == Step::chmod ? 0644u : 0600u);
        EXPECT_TRUE(mem_screen.last_error.empty()) << mem_screen.last_error;
    } else {
        EXPECT_EQ(*now, "old\r\n");
        EXPECT_NE(
            mem_screen.last_error.find(std::string("dat/my.dat に保存できませんでした: ") + c.why),
            std::string::npos)
            << mem_screen.last_error;
    }
    // the old save is the bak whenever the new one took its place, and nothing is left over
    const std::string* bak = disk.bytes(save() + ".bak");
    if (c.saved && c.step != Step::rename) {
        ASSERT_NE(bak, nullptr);
        EXPECT_EQ(*bak, "old\r\n");
    }
    for (const auto& [path, bytes] : disk.files())
        EXPECT_TRUE(path == save() || path == save() + ".bak") << path << " is left over";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingStep,
    ::testing::Values(
        Injected{"FullDisk", Step::write, ENOSPC, false, "空き容量がありません"},
        Injected{"FlushFails", Step::sync, EIO, false, "読み書きのエラーです"},
        Injected{"CloseFails", Step::close, EIO, false, "読み書きのエラーです"},
        Injected{"CreateRefused", Step::create, EACCES, false, "許可がありません"},
        // the renames: the new file to its whole name, its swap with the
        // old save, the old save to the bak
        Injected{"RenameRefused", Step::rename, EROFS, false, "読み取り専用の場所です"},
        Injected{"SwapRefused", Step::rename, EROFS, false, "読み取り専用の場所です", 2},
        Injected{"BakRenameRefused", Step::rename, EROFS, true, "", 3},
        // the bits are a courtesy: a save goes on without them, as on disk
        Injected{"BitsRefused", Step::chmod, EPERM, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The old save's bits are given to the new file only when it was not made with them: one
// call more for bits of its own.
TEST_F(MemorySave, BitsAreSetOnlyWhereTheyDiffer) {
    h.my = hero(3);
    std::uint64_t calls[2] = {};
    int k = 0;
    for (mode_t mode : {0644u, 0600u}) {
        plant("my.dat", "old\r\n", mode);
        disk.steps = 0;
        ASSERT_TRUE(save_game(h));
        EXPECT_EQ(disk.mode(save()), mode);
        calls[k++] = disk.steps;
    }
    EXPECT_EQ(calls[1], calls[0] + 1);
}

}  // namespace
}  // namespace sol::test
