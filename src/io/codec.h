// Text is UTF-8 inside the program and CP932 in every file the game reads or writes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sol {

// CP932 bytes to UTF-8. Bytes that are not valid CP932 are kept losslessly: each becomes
// the private-use character U+F700 + byte, which cp932_from_utf8 turns back into that byte.
std::string utf8_from_cp932(std::string_view cp932);

// UTF-8 to CP932. A character CP932 cannot hold becomes '?'.
std::string cp932_from_utf8(std::string_view utf8);

// Length in CP932 bytes of a UTF-8 text (what the typewriter counts).
std::size_t cp932_length(std::string_view utf8);

// The typewriter's view of a text: its UTF-8 form and, for every CP932 byte count n
// (0..cp932 length), how many UTF-8 bytes show when the first n CP932 bytes are shown.
// A cut in the middle of a double-byte character shows the character before it.
struct TypedText {
    std::string utf8;
    std::vector<std::size_t> utf8_at;  // size = cp932 length + 1
    std::size_t cp932_size() const { return utf8_at.size() - 1; }
    std::string_view prefix(std::size_t cp932_bytes) const;
};
TypedText typed_text(std::string_view utf8);

// Whether a byte starts a double-byte CP932 character.
constexpr bool cp932_lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace sol
