// The game converts CP932 from tables of its own, written at build time from the system's
// converter: both ways it must give what the converter gave, byte for byte, for every byte,
// every byte pair, every character and every broken sequence, so that a save written before
// reads and writes back the same.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cp932_converter.h"
#include "io/codec.h"

namespace sol::test {
namespace {

std::string hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string h;
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        h += digits[b >> 4];
        h += digits[b & 15];
        h += ' ';
    }
    return h;
}

// Each check stops its test at the first input that differs, and names it.
::testing::AssertionResult differs(const std::string& input, const std::string& what,
                                   const std::string& got, const std::string& want) {
    return ::testing::AssertionFailure() << "input " << hex(input) << ": " << what << " gives "
                                         << hex(got) << "where the converter gives " << hex(want);
}

// The bytes read, and what the game writes back of them.
::testing::AssertionResult read_as_converter(const std::string& cp932) {
    const std::string utf8 = utf8_by_converter(cp932), read = utf8_from_cp932(cp932);
    if (read != utf8) return differs(cp932, "utf8_from_cp932", read, utf8);
    const std::string back = cp932_from_utf8(utf8), want = by_converter(utf8);
    if (back != want) return differs(cp932, "written back, it", back, want);
    return ::testing::AssertionSuccess();
}

// The text written, its length and the typewriter's view of it.
::testing::AssertionResult written_as_converter(const std::string& utf8) {
    const std::string want = by_converter(utf8), got = cp932_from_utf8(utf8);
    if (got != want) return differs(utf8, "cp932_from_utf8", got, want);
    if (cp932_length(utf8) != want.size())
        return ::testing::AssertionFailure() << "input " << hex(utf8) << ": cp932_length";
    const TypedText typed = typed_text(utf8), typed_want = typed_by_converter(utf8);
    if (typed.utf8 != typed_want.utf8)
        return differs(utf8, "typed_text", typed.utf8, typed_want.utf8);
    if (typed.utf8_at != typed_want.utf8_at)
        return ::testing::AssertionFailure() << "input " << hex(utf8) << ": typed_text's utf8_at";
    return ::testing::AssertionSuccess();
}

TEST(Cp932Read, EveryByteAndEveryPairAloneAndBeforeACharacter) {
    for (int a = 0; a < 256; ++a) {
        ASSERT_TRUE(read_as_converter(std::string(1, char(a))));
        for (int b = 0; b < 256; ++b) {
            const std::string pair{char(a), char(b)};
            ASSERT_TRUE(read_as_converter(pair));
            ASSERT_TRUE(read_as_converter(pair + "\x82\xA0"));  // あ
        }
    }
}

TEST(Cp932Write, EveryCharacterAlone) {
    for (char32_t c = 0; c < 0x110000; ++c) {
        const std::string one = utf8_of(c);  // a surrogate too, as a three-byte sequence
        ASSERT_EQ(cp932_from_utf8(one), by_converter(one)) << std::hex << unsigned(c);
    }
}

TEST(Cp932Write, CharactersBeyondTheFirstPlaneAmongTheirNeighbours) {
    // the second plane, the tags (written as nothing) and the last characters there are
    for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x10000, 0x20000},
                                      {0xE0000, 0xE1000},
                                      {0x10F000, 0x110000}})
        for (char32_t from = first; from < last; from += 64) {
            std::string run = "あ";
            for (char32_t c = from; c < from + 64; ++c) run += utf8_of(c) + "a";
            ASSERT_TRUE(written_as_converter(run));
        }
}

TEST(Cp932Write, EveryTwoBytesAndTheLongerSequencesOfEveryLead) {
    // the bytes a sequence may go wrong at: ASCII, each end of the continuation bytes and of
    // the narrower ranges after E0, ED, F0 and F4, bytes that never start one
    const std::vector<int> next = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    const std::vector<int> last = {0x41, 0x80, 0xBF, 0xC0};
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string two{char(a), char(b)};
            ASSERT_TRUE(written_as_converter(two));
            if (a < 0xE0 || a > 0xF7) continue;
            for (const int c : next) {
                ASSERT_TRUE(written_as_converter(two + char(c)));
                if (a < 0xF0) continue;
                for (const int d : last) ASSERT_TRUE(written_as_converter(two + char(c) + char(d)));
            }
        }
}

struct Hostile {
    const char* name;
    std::string bytes;
};

class Cp932Hostile : public ::testing::TestWithParam<Hostile> {};

// Every case both ways: as CP932 bytes read, and as UTF-8 written; alone, within a message,
// twice, and cut at every length.
TEST_P(Cp932Hostile, BothWaysAsTheConverter) {
    const std::string& s = GetParam().bytes;
    for (const std::string& text : {s, "勇者は" + s + "を手に入れた", s + s}) {
        ASSERT_TRUE(read_as_converter(text));
        ASSERT_TRUE(written_as_converter(text));
    }
    for (std::size_t n = 0; n < s.size(); ++n) {
        ASSERT_TRUE(read_as_converter(s.substr(0, n)));
        ASSERT_TRUE(written_as_converter(s.substr(0, n)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Hostile,
    ::testing::Values(
        // CP932 bytes
        Hostile{"BadBytesBetweenGoodOnes", "\x82\xA0\x80\x82\xA2\xA0\xB1\xFD\xFE\xFF\x41"},
        Hostile{"ALeadCutAtTheEnd", "\x83\x4E\x83"},
        Hostile{"ALeadBeforeABadTrail", "\x82\x20\x82\x7F\x82\xFD\x85\x40"},
        Hostile{"ALeadBeforeALead", "\x81\x81\x40\xE0\xE0\x40"},
        Hostile{"TheUsersOwnAndTheExtensions", "\xF0\x40\xF9\xFC\x87\x40\xED\x40\xFA\x5C"},
        Hostile{"AHeroNamedInHalfWidth", "\xC8\xB8\xDB\xCF\xDD\x5C\x7E"},
        // UTF-8
        Hostile{"RawBytesBesideLeads", "\xEF\x9E\x81\xE3\x81\x82\xEF\x9E\x81\xEF\x9F\xBF"},
        Hostile{"ARawByteOverlong", "\xF0\x8F\x9E\x81\xE0\xBE\x81"},
        Hostile{"ACutCharacterBeforeASCII",
                "\xE3\x81"
                "a\xE3"
                "b\xF0\x9F\x98"
                "c"},
        Hostile{"BrokenOfEachKind",
                "\xC0\x80\xC1\xBF\xE0\x9F\xBF\xED\xBF\xBF\xF0\x8F\xBF\xBF\xF4\x90\x80\x80"
                "\xF5\x80\x80\x80\xF8\x88\x80\x80\x80\xFC\x84\x80\x80\x80\x80\xFE\xFF"},
        Hostile{"ByteOrderMarks",
                "\xEF\xBB\xBF"
                "a\xEF\xBB\xBF\xEF\xBB\xBF"},
        Hostile{"TagsWrittenAsNothing",
                "\xF3\xA0\x80\x81"
                "a\xF3\xA0\x81\xBF\xE3\x81\x82"},
        Hostile{"DuplicatesOfTheExtensions", "≒￢∵Ⅰⅰ纊褜＂＇￤¦～〜−－¥‾∥‖¢£¬"}),
    [](const auto& info) { return std::string(info.param.name); });

// The codes chosen among a character's duplicates, as saves written before hold them: the
// JIS row before the NEC row, the IBM rows before the NEC-selected ones.
TEST(Cp932Write, DuplicatesTakeTheCodesSavesHold) {
    EXPECT_EQ(cp932_from_utf8("≒"), "\x81\xE0");
    EXPECT_EQ(cp932_from_utf8("￢"), "\x81\xCA");
    EXPECT_EQ(cp932_from_utf8("∵"), "\x81\xE6");
    EXPECT_EQ(cp932_from_utf8("Ⅰ"), "\x87\x54");
    EXPECT_EQ(cp932_from_utf8("ⅰ"), "\xFA\x40");
    EXPECT_EQ(cp932_from_utf8("纊"), "\xFA\x5C");
    EXPECT_EQ(utf8_from_cp932("\xED\x40"), "纊");
}

}  // namespace
}  // namespace sol::test
