// The save reader on any bytes: it reads or refuses with a LoadError, and whatever it reads,
// the game writes back with the name's own bytes and reads back the same.
#include "session/save.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "io/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sol::Tmy m;
    sol::SaveRead got;
    try {
        got =
            sol::read_save(m, std::string(reinterpret_cast<const char*>(data), size), "dat/my.dat");
    } catch (const sol::LoadError&) {
        return 0;
    }
    const std::string text = sol::save_text(m, &got.name_cp932);
    sol::Tmy back;
    const sol::SaveRead again = sol::read_save(back, text, "dat/my.dat");
    if (!(back == m) || again.name_cp932 != got.name_cp932 || again.short_file) std::abort();
    if (sol::save_text(back, &again.name_cp932) != text) std::abort();
    return 0;
}
