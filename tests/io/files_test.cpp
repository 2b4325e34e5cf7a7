// The one door every read goes through: special and endless files are refused at once with
// a reason, a file above 64 MB is refused, and a folder whose name is not UTF-8 reads.
#include "io/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/headless.h"
#include "core/tables.h"
#include "io/reader.h"

namespace sol::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with its contents when the test ends, also when an ASSERT
// leaves it early.
struct TempDir {
    fs::path dir;
    TempDir() {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/solberion-files-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are put back first, since a folder without them could not be emptied. Both
        // calls take an error_code so that the destructor does not throw.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
};

struct FileCase {
    const char* name;
    // Puts the thing under test at p, or leaves p absent for the missing case.
    void (*make)(const fs::path& p);
    ReadFault fault;
    const char* says;  // part of the message
};

void plain(const fs::path& p) {
    // The temporary stream is closed at the end of the statement, so all 5 bytes are in the file
    // before anyone reads it.
    std::ofstream(p, std::ios::binary) << "abc\r\n";
}
void fifo(const fs::path& p) {
    // No writer ever opens this fifo, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}
void folder(const fs::path& p) {
    fs::create_directory(p);
}
void device(const fs::path& p) {
    // The link itself is harmless; the verdict has to come from its target, a device whose zeros
    // never end.
    fs::create_symlink("/dev/zero", p);
}
void huge(const fs::path& p) {
    // sparse: 64 MB and one byte, costing no disk
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(kMaxFileBytes) + 1), 0);
    ::close(fd);
}
void limit(const fs::path& p) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The limit itself is still allowed: this size must read whole, and one byte more, as in huge,
    // must be refused.
    ASSERT_EQ(::ftruncate(fd, off_t(kMaxFileBytes)), 0);
    ::close(fd);
}
void nothing(const fs::path&) {}

class Door : public ::testing::TestWithParam<FileCase> {};

TEST_P(Door, RefusesAtOnceWithAReasonOrReadsWhole) {
    const FileCase& c = GetParam();
    TempDir t;
    const fs::path p = t.dir / "name.dat";
    c.make(p);
    FileRead r = read_file(p);
    EXPECT_EQ(r.fault, c.fault);
    // check_file must reach the same verdict as read_file, for good files as well as refused ones.
    EXPECT_EQ(check_file(p).fault, c.fault);
    if (c.fault == ReadFault::none) {
        EXPECT_EQ(r.bytes.size(), fs::file_size(p));
        return;
    }
    // A refusal hands over no partial content.
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_NE(fault_text(r).find(c.says), std::string::npos) << fault_text(r);
    // the reading rules name the file as the player knows it
    try {
        // The second argument is only the name to report; the file opened is the one in the
        // temporary folder.
        Reader::open(p, "dat/name.dat");
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "dat/name.dat");
        EXPECT_EQ(e.fault, c.fault);
        // The message holds the reason alone. The file's name travels separately in e.file, so
        // whoever shows the error has to join the two.
        EXPECT_EQ(e.what(), fault_text(r));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Door,
    ::testing::Values(
        FileCase{"Plain", plain, ReadFault::none, ""},
        FileCase{"Exactly64MB", limit, ReadFault::none, ""},
        FileCase{"Missing", nothing, ReadFault::missing, "ファイルがありません"},
        FileCase{"Folder", folder, ReadFault::folder, "フォルダです"},
        FileCase{"Fifo", fifo, ReadFault::not_regular, "ふつうのファイルではありません"},
        FileCase{"DevZero", device, ReadFault::not_regular, "ふつうのファイルではありません"},
        FileCase{"Above64MB", huge, ReadFault::too_big, "64 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain TEST cases do not use the Door class above. They share its name without a clash because
// the parameterized suite is registered as Cases/Door.
TEST(Door, ATableThatIsAFifoStopsTheLoadNamingIt) {
    TempDir t;
    fs::create_directory(t.dir / "dat");
    ASSERT_EQ(::mkfifo((t.dir / "dat" / "name.dat").c_str(), 0644), 0);
    Tables tables;
    try {
        // The fifo is the only entry in the folder, and the load must name it as not regular, not
        // report a missing file.
        load_tables(tables, t.dir / "dat");
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "dat/name.dat");
        EXPECT_EQ(e.fault, ReadFault::not_regular);
    }
}

TEST(Door, APictureThatIsAFifoOrAFolderIsNotShown) {
    TempDir t;
    ASSERT_EQ(::mkfifo((t.dir / "a.bmp").c_str(), 0644), 0);
    fs::create_directory(t.dir / "b.bmp");
    // These five bytes are no bitmap, yet the load below succeeds: the headless screen's answer
    // shows that the file could be read, not that it holds a picture.
    plain(t.dir / "c.bmp");
    HeadlessScreen s;
    EXPECT_FALSE(s.load_picture(Img::bak, (t.dir / "a.bmp").string()));
    EXPECT_FALSE(s.load_picture(Img::bak, (t.dir / "b.bmp").string()));
    EXPECT_TRUE(s.load_picture(Img::bak, (t.dir / "c.bmp").string()));
}

TEST(Door, AFolderWhoseNameIsNotUtf8Reads) {
    TempDir t;
    // The byte FF never occurs in UTF-8, so any step that turned this path into UTF-8 text and
    // back could lose the folder. The path has to reach the system byte for byte.
    const fs::path odd =
        t.dir / std::string("\x83\x5c\x83\x8b\x83\x78\xff");  // CP932 and a stray byte
    fs::create_directory(odd);
    plain(odd / "name.dat");
    FileRead r = read_file(odd / "name.dat");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, "abc\r\n");
}

TEST(Door, ReasonsAreInJapaneseWithTheSystemsTextAfter) {
    // The part in brackets is the C library's own wording, so these expectations rely on its
    // English messages.
    EXPECT_EQ(errno_text(ENOSPC), "空き容量がありません (No space left on device)");
    EXPECT_EQ(errno_text(EROFS), "読み取り専用の場所です (Read-only file system)");
    EXPECT_EQ(errno_text(EACCES), "許可がありません (Permission denied)");
    EXPECT_EQ(errno_text(ENAMETOOLONG), "名前が長すぎます (File name too long)");
    EXPECT_EQ(errno_text(EFBIG), "ファイルの大きさの上限を超えます (File too large)");
}

TEST(Door, TheExecutableFolderIsTheOneThisTestRunsFrom) {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    ASSERT_GT(n, 0);
    // readlink adds no closing zero, so the string is built from the n bytes it reported.
    EXPECT_EQ(executable_folder(), fs::path(std::string(buf, std::size_t(n))).parent_path());
}

}  // namespace
}  // namespace sol::test
