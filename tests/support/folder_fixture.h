// A game in a folder of its own under /tmp, with the small tables written as files.
#pragma once
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/tables.h"
#include "fixture.h"
#include "io/codec.h"
#include "io/files.h"
#include "session/startup.h"

namespace sol::test {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// While it lives, a write past `bytes` fails as on a full disk (EFBIG, the signal ignored),
// for root as well.
struct FileSizeLimit {
    rlimit was{};
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was);
        ignore_file_size_signal();
        rlimit lim{bytes, was.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &was); }
};

// A hero whose every number tells the seed it was made from, named 勇者SEED: the saves of
// two heroes differ in every field.
inline Tmy hero(i32 seed) {
    Tmy m;
    m.player_name = "勇者" + std::to_string(seed);
    for (const TmyField& f : kTmyFields)
        if (!f.text)
            for (int i = 0; i < f.saved; ++i) f.first(m)[i] = seed * 1000 + i;
    return m;
}

// The names of the temporary files a save leaves in `folder` (none once it has ended).
inline std::vector<std::string> temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(".new-") != std::string::npos ||
            e.path().filename().string().find(".old-") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Writes the tables `t` into the folder `dat` as the game's table files: CP932, CR LF.
inline void write_table_files(const Tables& t, const std::filesystem::path& dat) {
    for (std::size_t f = 0; f < kTextTables.size(); ++f) {
        std::string bytes;
        for (int i = 0; i < kTableFiles[f].lines; ++i)
            bytes += cp932_from_utf8((t.*kTextTables[f].table)[std::size_t(i)]) + "\r\n";
        spit(dat / kTableFiles[f].file, bytes);
    }
    std::string items;
    for (const TItem& it : t.item_table)
        items += cp932_from_utf8(it.name) + "\r\n" + cp932_from_utf8(it.about) + "\r\n" +
                 std::to_string(it.kind) + "\r\n" + std::to_string(it.value) + "\r\n";
    spit(dat / "item.dat", items);
}

// A game folder of its own under /tmp, with the small tables written as files.
struct FolderFixture : GameFixture {
    std::filesystem::path dir;
    FolderFixture() {
        char tmpl[] = "/tmp/solberion-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::filesystem::create_directories(dir / "dat");
        std::filesystem::create_directories(dir / "cg");
        g.root = dir;
        write_tables(g.tables);
    }
    ~FolderFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write_tables(const Tables& t) { write_table_files(t, dir / "dat"); }
    // Start-up as the game does it, from a clean state.
    void start() {
        g.my = Tmy{};
        g.tables = Tables{};
        log.clear();
        FormCreate(g);
    }
};

}  // namespace sol::test
