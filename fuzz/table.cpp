// One table reader on any bytes (the table is chosen at build time by SOLBERION_TABLE, an
// index into kTableFiles): it reads or refuses with a LoadError naming its file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/tables.h"
#include "io/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t f = SOLBERION_TABLE;
    const std::string name = std::string("dat/") + sol::kTableFiles[f].file;
    auto t = std::make_unique<sol::Tables>();
    sol::Reader r(std::string(reinterpret_cast<const char*>(data), size), name);
    try {
        sol::read_table(*t, f, r);
    } catch (const sol::LoadError& e) {
        if (e.file != name || e.line < 1) std::abort();
        return 0;
    }
    sol::check_tables(*t);
    return 0;
}
