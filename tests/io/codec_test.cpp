// The CP932 form of a text and the typewriter's view of it are worked out a character at a
// time from the forms of the characters met so far: they must be what the converter makes of
// the whole text, for every character and for the texts the quick way leaves to it.
#include "io/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp932_converter.h"

namespace sol::test {
namespace {

void expect_as_converter(const std::string& text, const std::string& what) {
    EXPECT_EQ(cp932_from_utf8(text), by_converter(text)) << what;
    const TypedText got = typed_text(text), want = typed_by_converter(text);
    EXPECT_EQ(got.utf8, want.utf8) << what;
    EXPECT_EQ(got.utf8_at, want.utf8_at) << what;
}

TEST(CharByChar, EveryCharacterOfTheFirstPlaneAloneAndAmongItsNeighbours) {
    // each run of 64 code points twice: the first time its characters are met, then known
    for (int pass = 0; pass < 2; ++pass) {
        for (char32_t from = 0; from < 0x10000; from += 64) {
            std::string run;
            for (char32_t c = from; c < from + 64; ++c)
                if (c < 0xD800 || c > 0xDFFF) run += utf8_of(c);
            expect_as_converter(run,
                                "U+" + std::to_string(from) + " on, pass " + std::to_string(pass));
        }
    }
    for (const char32_t c : {0x41u, 0x3042u, 0xFF88u, 0x2603u, 0xF780u, 0xF7FFu, 0xE000u})
        expect_as_converter(utf8_of(c), "U+" + std::to_string(c) + " alone");
}

struct Hostile {
    const char* name;
    std::string text;
};

class LeftToTheConverter : public ::testing::TestWithParam<Hostile> {};

TEST_P(LeftToTheConverter, ComesOutAsTheConverterMakesIt) {
    const std::string& text = GetParam().text;
    expect_as_converter(text, "alone");
    expect_as_converter("勇者は" + text + "を手に入れた", "within a message");
    expect_as_converter(text + text, "twice");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftToTheConverter,
    ::testing::Values(
        Hostile{"Empty", ""}, Hostile{"AMessage", "ＥＸＰ　＋12 !!ﾈｸﾛ"},
        Hostile{"ALoneContinuationByte", "a\x80z"}, Hostile{"AnOverlongSlash", "\xC0\xAF"},
        Hostile{"AnOverlongThreeBytes", "\xE0\x81\x81"}, Hostile{"ASurrogate", "\xED\xA0\x80"},
        Hostile{"BeyondTheFirstPlane", "\xF0\x9F\x98\x80"},
        Hostile{"AByteOrderMark", "\xEF\xBB\xBF"}, Hostile{"ACutCharacter", "\xE3\x81"},
        Hostile{"AnFFByte", "\xFF"}, Hostile{"ANul", std::string("a\0b", 3)},
        Hostile{"RawBytes", utf8_of(0xF781) + utf8_of(0xF7A0) + utf8_of(0xF7FD)},
        Hostile{"NotInCp932", "☃雪"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol::test
