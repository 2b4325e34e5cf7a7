// The CP932 form of a text and the typewriter's view of it are worked out a character at a
// time from the forms of the characters met so far: they must be what the converter makes of
// the whole text, for every character and for the texts the quick way leaves to it.
#include "io/codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace sol::test {
namespace {

// One UTF-8 character at s[i] as the game reads one: its length, 1 for a broken sequence.
std::size_t utf8_char(const std::string& s, std::size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) {
        c = 0xFFFD;
        return 1;
    }
    c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t >> 6) != 2) {
            c = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (t & 0x3F);
    }
    return n;
}

bool raw(char32_t c) {
    return c >= 0xF780 && c <= 0xF7FF;
}

// The whole text through the system's converter, each character it refuses becoming '?' or
// the raw byte it stands for.
std::string by_converter(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char buf[4096];
        char* in = const_cast<char*>(utf8.data() + at);
        std::size_t left = utf8.size() - at;
        char* o = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, &in, &left, &o, &room);
        out.append(buf, std::size_t(o - buf));
        at = utf8.size() - left;
        if (r != std::size_t(-1) || errno == E2BIG) continue;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char32_t c;
        const std::size_t n = utf8_char(utf8, at, c);
        out += raw(c) ? char(c - 0xF700) : '?';
        at += n;
    }
    iconv_close(cd);
    return out;
}

// The typewriter's view built from the converter's form of the whole text.
TypedText typed_by_converter(const std::string& utf8) {
    TypedText t;
    const std::string cp = by_converter(utf8);
    t.utf8_at.push_back(0);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < utf8.size() && pos < cp.size();) {
        char32_t c;
        const std::size_t n = utf8_char(utf8, i, c);
        const std::size_t width =
            raw(c) || !cp932_lead(static_cast<unsigned char>(cp[pos])) ? 1 : 2;
        t.utf8 += c == 0xFFFD && n == 1 ? std::string("?") : utf8.substr(i, n);
        i += n;
        if (width == 2) t.utf8_at.push_back(t.utf8_at.back());
        pos += width;
        t.utf8_at.push_back(t.utf8.size());
    }
    t.utf8_at.resize(cp.size() + 1, t.utf8.size());
    return t;
}

std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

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
