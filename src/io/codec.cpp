#include "io/codec.h"

#include <cp932_tables.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "io/utf8.h"

namespace sol {
namespace {

// The tables (written at build time by tools/cp932 from the system's converter): kSingle
// says what a byte alone reads as (kLead for one that waits for a second), kRows and kChars
// what a lead byte and a trail byte read as, kExceptions the forms that are not the last code
// reading as their character, kSilent the characters written as nothing.
//
// The game reads them from copies kept with the data the loader fixes up at start
// (.data.rel.ro), a short stretch wholly in memory from then on, so that they cost their own
// 17 kB: among the read-only data, the first of them read would bring in the 64 kB of the
// program around it.
using cp932::kLead;
using cp932::kNone;
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kSingle = cp932::kSingle;
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kRows = cp932::kRows;
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kChars = cp932::kChars;
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kExceptions = cp932::kExceptions;
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kSilent = cp932::kSilent;

// The row of kRows of each lead byte, and the lead byte of each row.
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kRowOf = [] {
    std::array<std::uint8_t, 256> row{};
    int r = 0;
    for (int b = 0; b < 256; ++b) row[b] = kSingle[b] == kLead ? std::uint8_t(r++) : 0xFF;
    return row;
}();
[[gnu::section(".data.rel.ro.cp932")]] constexpr auto kLeadOf = [] {
    std::array<std::uint8_t, kRows.size()> lead{};
    for (int b = 0; b < 256; ++b)
        if (kRowOf[b] != 0xFF) lead[kRowOf[b]] = std::uint8_t(b);
    return lead;
}();
static_assert(
    [] {
        for (int b = 0; b < 256; ++b)
            if ((kSingle[b] == kLead) != cp932_lead(static_cast<unsigned char>(b))) return false;
        return true;
    }(),
    "the converter's lead bytes are not the ones cp932_lead names");

// What a trail byte reads as in a lead byte's row, kNone for nothing.
[[gnu::always_inline]] inline std::uint16_t pair_reads(const cp932::Row& row, unsigned t) {
    if (t < row.first || t > row.last) return kNone;
    if (row.run == 0) return kChars[row.at + t - row.first];
    if (t == 0x7F) return kNone;
    return std::uint16_t(row.run + (t - row.first) - (row.first < 0x7F && t > 0x7F ? 1 : 0));
}

constexpr char32_t kRawBase = 0xF700;  // U+F780..U+F7FF hold raw bytes 0x80..0xFF

// Reads one UTF-8 code point at s[i]; returns its length (1 for a broken sequence, with c =
// 0xFFFD).
std::size_t get_utf8(std::string_view s, std::size_t i, char32_t& c) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        c = 0xFFFD;
        return 1;
    }
    c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t >> 6) != 2) {
            c = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (t & 0x3F);
    }
    return n;
}

bool is_raw(char32_t c) {
    return c >= kRawBase + 0x80 && c <= kRawBase + 0xFF;
}

// The CP932 form of each character of the first plane, worked out once a thread from the
// tables, kept in pages of 256 characters: a single byte, the lead byte above the trail
// byte, or kNone for a character CP932 cannot hold.
class Forms {
  public:
    [[gnu::always_inline]] std::uint16_t of(char32_t c) {
        if (!built_) build();
        const std::unique_ptr<Page>& page = pages_[c >> 8];
        return page ? (*page)[c & 0xFF] : kNone;
    }

  private:
    using Page = std::array<std::uint16_t, 256>;
    // Every page that holds a character, in one pass over the tables the first time a form
    // is asked for (about a hundred pages, 50 kB; a page at a time, each a pass of its own,
    // cost the bench bot 11 million instructions where this costs a few hundred thousand).
    [[gnu::noinline]] void build() {
        built_ = true;
        const auto page_of = [&](std::uint16_t character) -> Page& {
            std::unique_ptr<Page>& page = pages_[character >> 8];
            if (!page) {
                page = std::make_unique<Page>();
                page->fill(kNone);
            }
            return *page;
        };
        // the last code that reads as a character is its form, single bytes first
        const auto take = [&](std::uint16_t read, std::uint16_t code) {
            if (read < kLead) page_of(read)[read & 0xFF] = code;
        };
        for (int b = 0; b < 256; ++b) take(kSingle[b], std::uint16_t(b));
        for (std::size_t r = 0; r < kRows.size(); ++r) {
            const cp932::Row& row = kRows[r];
            const unsigned lead = kLeadOf[r] << 8;
            if (row.run != 0) {
                for (unsigned t = row.first; t <= row.last; ++t)
                    take(pair_reads(row, t), std::uint16_t(lead | t));
                continue;
            }
            for (unsigned t = row.first; t <= row.last; ++t)
                take(kChars[row.at + t - row.first], std::uint16_t(lead | t));
        }
        // but for the characters the converter writes otherwise
        for (const cp932::Exception& e : kExceptions)
            page_of(e.character)[e.character & 0xFF] = e.form;
    }
    bool built_ = false;
    std::array<std::unique_ptr<Page>, 256> pages_;
};

Forms& forms() {
    thread_local Forms f;
    return f;
}

bool silent(char32_t c) {
    return std::any_of(kSilent.begin(), kSilent.end(),
                       [&](const cp932::Range& r) { return c >= r.first && c <= r.last; });
}

// One character as the converter reads UTF-8: the shortest form of a character of
// U+0000..U+10FFFF other than a surrogate. Returns its length, or 0 for any other sequence
// (broken, cut short, overlong, a surrogate, beyond U+10FFFF).
std::size_t strict_char(std::string_view s, std::size_t i, char32_t& c) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b = at(0);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < n || at(1) < low || at(1) > high) return 0;
    c = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(k) & 0xC0) != 0x80) return 0;
        c = c << 6 | (at(k) & 0x3F);
    }
    return n;
}

// UTF-8 to CP932 as the converter makes it, a character it cannot take becoming '?' (or the
// raw byte it stands for): it writes the characters it reads one after the other and stops
// at the first sequence it does not read or character it cannot write, which is then taken
// as the game reads UTF-8, with get_utf8.
std::string cp932_by_tables(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Forms& f = forms();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        if (const std::size_t n = strict_char(utf8, i, c)) {
            if (c < 0x10000) {
                if (const std::uint16_t form = f.of(c); form != kNone) {
                    if (form > 0xFF) out += char(form >> 8);
                    out += char(form & 0xFF);
                    i += n;
                    continue;
                }
            } else if (silent(c)) {
                i += n;
                continue;
            }
        }
        const std::size_t n = get_utf8(utf8, i, c);
        out += is_raw(c) ? char(c - kRawBase) : '?';
        i += n;
    }
    return out;
}

// One character of a text taken the quick way: a well-formed sequence of one to three bytes
// for a character of U+0000..U+FFFF other than a surrogate and U+FEFF (the byte order mark,
// which the whole text's way writes as '?'). Returns its length, or 0 for any other sequence.
[[gnu::always_inline]] inline std::size_t plain_char(std::string_view s, std::size_t i,
                                                     char32_t& c) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const auto tail = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
    const unsigned char b = at(0);
    const std::size_t left = s.size() - i;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        if (left < 2 || !tail(1)) return 0;
        c = char32_t(b & 0x1F) << 6 | char32_t(at(1) & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !tail(1) || !tail(2)) return 0;
        c = char32_t(b & 0x0F) << 12 | char32_t(at(1) & 0x3F) << 6 | char32_t(at(2) & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF) return 0;
        return 3;
    }
    return 0;
}

// The CP932 form of a character the quick way takes, as its bytes (the first in bits 0..7,
// the second in 8..15) and their count (bits 16..17): one byte that starts no double-byte
// character (or a raw byte, which counts as one whatever it is), or two bytes of which the
// first starts one, which the typewriter counts the same way char by char; kNotQuick for
// any other, which the quick way leaves to the whole text.
constexpr std::uint32_t kNotQuick = 1u << 31;

[[gnu::always_inline]] inline std::uint32_t quick_form(Forms& f, char32_t c) {
    const std::uint16_t code = f.of(c);
    if (code == kNone) return 1u << 16 | (is_raw(c) ? std::uint32_t(c - kRawBase) : '?');
    const auto first = static_cast<unsigned char>(code > 0xFF ? code >> 8 : code);
    if (code <= 0xFF && (is_raw(c) || !cp932_lead(first))) return 1u << 16 | first;
    if (code > 0xFF && !is_raw(c) && cp932_lead(first))
        return 2u << 16 | code >> 8 | (code & 0xFF) << 8;
    return kNotQuick;
}

// Calls each(form, end) for every character of `utf8` in turn, `end` the UTF-8 length up to
// and with it; false at the first the quick way does not take (nothing done after it is to
// be kept then).
template <class Each>
bool each_form(std::string_view utf8, Each&& each) {
    Forms& f = forms();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        const std::size_t n = plain_char(utf8, i, c);
        if (n == 0) return false;
        const std::uint32_t form = quick_form(f, c);
        if (form & kNotQuick) return false;
        i += n;
        each(form, i);
    }
    return true;
}

}  // namespace

std::string utf8_from_cp932(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        std::uint16_t c = kSingle[b];
        if (c == kLead && i + 1 < cp932.size()) {
            c = pair_reads(kRows[kRowOf[b]], static_cast<unsigned char>(cp932[i + 1]));
            if (c < kLead) ++i;
        }
        // keep a byte that CP932 does not know, so that writing the text back restores it
        append_utf8(out, c < kLead ? char32_t(c) : kRawBase + b);
    }
    return out;
}

std::string cp932_from_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const bool quick = each_form(utf8, [&](std::uint32_t form, std::size_t) {
        out += char(form & 0xFF);
        if ((form >> 16) == 2) out += char(form >> 8 & 0xFF);
    });
    return quick ? out : cp932_by_tables(utf8);
}

std::size_t cp932_length(std::string_view utf8) {
    return cp932_from_utf8(utf8).size();
}

std::string_view TypedText::prefix(std::size_t n) const {
    if (n >= utf8_at.size()) n = utf8_at.size() - 1;
    return std::string_view(utf8).substr(0, utf8_at[n]);
}

TypedText typed_text(std::string_view utf8) {
    TypedText t;
    // the quick way: every character plain, so the text shows as it is written
    t.utf8.assign(utf8);
    t.utf8_at.reserve(utf8.size() + 1);
    t.utf8_at.push_back(0);
    const bool quick = each_form(utf8, [&](std::uint32_t form, std::size_t end) {
        if ((form >> 16) == 2) t.utf8_at.push_back(t.utf8_at.back());  // half shows nothing
        t.utf8_at.push_back(end);
    });
    if (quick) return t;
    t.utf8.clear();
    t.utf8_at.clear();
    std::string cp = cp932_by_tables(utf8);
    t.utf8.reserve(utf8.size());
    t.utf8_at.reserve(cp.size() + 1);
    t.utf8_at.push_back(0);
    std::size_t pos = 0;  // in cp
    for (std::size_t i = 0; i < utf8.size() && pos < cp.size();) {
        char32_t c;
        std::size_t n = get_utf8(utf8, i, c);
        std::size_t width = is_raw(c) || !cp932_lead(static_cast<unsigned char>(cp[pos])) ? 1 : 2;
        if (c == 0xFFFD && n == 1) {
            t.utf8 += '?';
        } else {
            t.utf8.append(utf8.substr(i, n));
        }
        i += n;
        if (width == 2) t.utf8_at.push_back(t.utf8_at.back());  // half a character shows nothing
        pos += width;
        t.utf8_at.push_back(t.utf8.size());
    }
    t.utf8_at.resize(cp.size() + 1, t.utf8.size());
    return t;
}

}  // namespace sol
