#include "io/codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace sol {
namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at an invalid or incomplete sequence,
    // with `in` pointing at it.
    bool run(const char*& in, std::size_t& left, std::string& out) {
        char buf[1024];
        while (left > 0) {
            char* o = buf;
            std::size_t room = sizeof buf;
            char* i = const_cast<char*>(in);
            std::size_t r = iconv(cd_, &i, &left, &o, &room);
            out.append(buf, static_cast<std::size_t>(o - buf));
            in = i;
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t cd_;
};

Converter& decoder() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}
Converter& encoder() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

constexpr char32_t kRawBase = 0xF700;  // U+F780..U+F7FF hold raw bytes 0x80..0xFF

void put_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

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

// UTF-8 to CP932 through the converter, a character it cannot take becoming '?' (or the raw
// byte it stands for).
std::string cp932_by_converter(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (!encoder().run(in, left, out)) {
        char32_t c;
        std::size_t n = get_utf8(std::string_view(in, left), 0, c);
        out += is_raw(c) ? char(c - kRawBase) : '?';
        in += n;
        left -= n;
    }
    return out;
}

// One character of a text taken the quick way: a well-formed sequence of one to three bytes
// for a character of U+0000..U+FFFF other than a surrogate and U+FEFF (which a converter
// may take for a byte order mark). Returns its length, or 0 for any other sequence.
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

// The CP932 form of each character met, worked out once a thread by the converter on the
// character alone: CP932 keeps no state from one character to the next, so a text's form is
// its characters' forms one after the other. A form is kept as its bytes (the first in bits
// 0..7, the second in 8..15) and their count (bits 16..17); kNotQuick marks a character the
// quick way leaves to the converter, 0 one not worked out yet.
constexpr std::uint32_t kNotQuick = 1u << 31;

class CharCodes {
  public:
    [[gnu::always_inline]] std::uint32_t of(char32_t c, std::string_view seq) {
        if (const std::unique_ptr<Page>& page = pages_[c >> 8])
            if (const std::uint32_t code = (*page)[c & 0xFF]) return code;
        return learn(c, seq);
    }

  private:
    using Page = std::array<std::uint32_t, 256>;
    [[gnu::noinline]] std::uint32_t learn(char32_t c, std::string_view seq) {
        std::unique_ptr<Page>& page = pages_[c >> 8];
        if (!page) page = std::make_unique<Page>();
        return (*page)[c & 0xFF] = work_out(c, seq);
    }
    // Only the forms the typewriter counts the same way char by char: one byte that starts
    // no double-byte character (or a raw byte, which counts as one whatever it is), or two
    // bytes of which the first starts one.
    static std::uint32_t work_out(char32_t c, std::string_view seq) {
        const std::string b = cp932_by_converter(seq);
        const auto first = static_cast<unsigned char>(b.empty() ? 0 : b[0]);
        if (b.size() == 1 && (is_raw(c) || !cp932_lead(first))) return 1u << 16 | first;
        if (b.size() == 2 && !is_raw(c) && cp932_lead(first))
            return 2u << 16 | std::uint32_t(static_cast<unsigned char>(b[1])) << 8 | first;
        return kNotQuick;
    }
    std::array<std::unique_ptr<Page>, 256> pages_;
};

CharCodes& char_codes() {
    thread_local CharCodes codes;
    return codes;
}

// Calls each(form, end) for every character of `utf8` in turn, `end` the UTF-8 length up to
// and with it; false at the first the quick way does not take (nothing done after it is to
// be kept then).
template <class Each>
bool each_form(std::string_view utf8, Each&& each) {
    CharCodes& codes = char_codes();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        const std::size_t n = plain_char(utf8, i, c);
        if (n == 0) return false;
        const std::uint32_t form = codes.of(c, utf8.substr(i, n));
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
    const char* in = cp932.data();
    std::size_t left = cp932.size();
    while (!decoder().run(in, left, out)) {
        // keep the byte that CP932 does not know, so that writing the text back restores it
        put_utf8(out, kRawBase + static_cast<unsigned char>(*in));
        ++in;
        --left;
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
    return quick ? out : cp932_by_converter(utf8);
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
    std::string cp = cp932_by_converter(utf8);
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
