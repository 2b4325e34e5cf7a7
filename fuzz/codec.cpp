// The game's CP932 conversions on any bytes, both ways, against the system's converter with
// the recovery the game had before it converted from tables of its own: the bytes read as
// CP932 and written back, and the bytes written as UTF-8, with the typewriter's view.
#include "io/codec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cp932_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = utf8_from_cp932(bytes);
    if (utf8 != test::utf8_by_converter(bytes)) std::abort();
    if (cp932_from_utf8(utf8) != test::by_converter(utf8)) std::abort();
    const std::string cp932 = cp932_from_utf8(bytes);
    if (cp932 != test::by_converter(bytes) || cp932_length(bytes) != cp932.size()) std::abort();
    const TypedText got = typed_text(bytes), want = test::typed_by_converter(bytes);
    if (got.utf8 != want.utf8 || got.utf8_at != want.utf8_at) std::abort();
    return 0;
}
