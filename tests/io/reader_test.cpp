/*
 * Feeds byte strings to a Reader and checks the texts and numbers that come out, then the
 * conversion between CP932 and UTF-8 beneath it. One Reader keeps its place from call to call, so
 * the mix of text and number reads in a case decides what each later call sees. Bad numbers and
 * unreadable paths must arrive as a LoadError, which for numbers carries the file name given to
 * the Reader and the line. The last tests use the codec alone: bytes outside CP932 must come back
 * unchanged, and typed text is measured in CP932 bytes.
 */
#include "io/reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "io/codec.h"

namespace sol::test {
namespace {

// A file's bytes and what its values read as: "T" a text, "N" a number.
struct ReadCase {
    const char* name;
    std::string bytes;
    // One letter for each call in order, so it must be as long as the list of wanted values.
    std::string kinds;
    std::vector<std::string> want;  // texts as UTF-8, numbers in decimal
};

class ReadingRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, ReadsAsTheGameReads) {
    const ReadCase& c = GetParam();
    Reader r(c.bytes, "dat/test.dat");
    std::vector<std::string> got;
    // Numbers are turned back into decimal text so that both kinds fit in one list and their order
    // is checked too.
    for (char k : c.kinds) got.push_back(k == 'T' ? r.text() : std::to_string(r.number()));
    EXPECT_EQ(got, c.want);
}

// The Reader takes CP932 bytes while this source is UTF-8, so the Japanese input is converted here
// and the wanted texts stay as written.
const std::string sjis_a = cp932_from_utf8("あ");
const std::string kana = cp932_from_utf8("ﾈｸﾛﾏﾝｻｰ");

// The Ctrl-Z literal is split in two because "c" and "d" are hex digits and would otherwise be
// taken into the \x escape.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(
        ReadCase{"CrLfEndsALine", "ab\r\ncd\r\n", "TT", {"ab", "cd"}},
        ReadCase{"LoneCrEndsALine", "ab\rcd", "TT", {"ab", "cd"}},
        ReadCase{"LoneLfStaysInTheText", "ab\ncd\r\nef", "TT", {"ab\ncd", "ef"}},
        ReadCase{"CtrlZEndsTheFile",
                 "ab\r\n\x1A"
                 "cd\r\n",
                 "TT",
                 {"ab", ""}},
        ReadCase{"PastTheEndTextsAreEmptyNumbersZero", "5\r\n", "NTN", {"5", "", "0"}},
        ReadCase{"NumbersSkipBlankLinesAndSpaces", "\r\n\r\n  \t-42\r\n7", "NN", {"-42", "7"}},
        ReadCase{"RestOfTheNumberLineIsSkipped", "12 apples\r\nnext", "NT", {"12", "next"}},
        ReadCase{"BlankKindTakesTheNextLine",
                 "name\r\nabout\r\n\r\n3\r\n4\r\n",
                 "TTNN",
                 {"name", "about", "3", "4"}},
        ReadCase{"Extremes",
                 "2147483647\r\n-2147483648\r\n+5",
                 "NNN",
                 {"2147483647", "-2147483648", "5"}},
        ReadCase{"JapaneseAndHalfWidth", sjis_a + "\r\n" + kana + "\r\n", "TT", {"あ", "ﾈｸﾛﾏﾝｻｰ"}},
        ReadCase{"ALongLineIsOneText",
                 std::string(100000, 'x') + "\r\ny",
                 "TT",
                 {std::string(100000, 'x'), "y"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadNumber {
    const char* name;
    std::string bytes;
    int line;
};

class BadNumbers : public ::testing::TestWithParam<BadNumber> {};

TEST_P(BadNumbers, StopTheLoadNamingFileAndLine) {
    Reader r(GetParam().bytes, "dat/item.dat");
    try {
        r.text();
        r.number();
        // Reached only if the bad number was accepted; FAIL records the failure and leaves the
        // test without throwing.
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "dat/item.dat");
        EXPECT_EQ(e.line, GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadNumbers,
    ::testing::Values(BadNumber{"Letters", "x\r\nabc\r\n", 2},
                      BadNumber{"AfterBlankLines", "x\r\n\r\n\r\n1x\r\n", 4},
                      BadNumber{"PastThe32BitRange", "x\r\n2147483648\r\n", 2},
                      // only the first 32 bytes form the number: 33 digits are too many
                      BadNumber{"ARunLongerThan32Bytes", "x\r\n" + std::string(33, '1'), 2},
                      BadNumber{"ALoneSign", "x\r\n-\r\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingRules, The32ByteRunIsReadAndTheRestOfTheLineSkipped) {
    // 32 zeros then a 7 that lies past the run: the run reads 0, the 7 is skipped
    Reader r(std::string(32, '0') + "7\r\n9", "f");
    EXPECT_EQ(r.number(), 0);
    // Reading 9 next shows that the stray 7 was dropped with its line and not taken as a number of
    // its own.
    EXPECT_EQ(r.number(), 9);
}

TEST(ReadingRules, MissingFileAndFolderAreErrors) {
    EXPECT_THROW(Reader::open("/nonexistent/none.dat", "dat/none.dat"), LoadError);
    // On Linux a folder can be opened for reading though its bytes cannot be read, so this fails
    // at a different step from a missing path.
    EXPECT_THROW(Reader::open("/tmp", "dat/tmp"), LoadError);
}

TEST(Codec, BytesThatAreNotCp932SurviveTheRoundTrip) {
    // The lone lead byte is put last so that no byte after it can pair with it into a character.
    const std::string bytes = "A\x80\xFF" + sjis_a + "\x81";  // 0x80, 0xFF and a lone lead byte
    std::string text = utf8_from_cp932(bytes);
    EXPECT_EQ(cp932_from_utf8(text), bytes);
}

TEST(Codec, TypewriterCountsCp932Bytes) {
    // Seven bytes in UTF-8, 1 + 3 + 3, but only four in CP932, so counting the wrong encoding
    // would fail the size check.
    TypedText t = typed_text("aあﾈ");
    ASSERT_EQ(t.cp932_size(), 4u);  // 1 + 2 + 1
    EXPECT_EQ(t.prefix(1), "a");
    EXPECT_EQ(t.prefix(2), "a");  // half of あ shows nothing
    EXPECT_EQ(t.prefix(3), "aあ");
    EXPECT_EQ(t.prefix(4), "aあﾈ");
    EXPECT_EQ(t.prefix(99), "aあﾈ");
}

}  // namespace
}  // namespace sol::test
