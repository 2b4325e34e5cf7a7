#include "io/codec.h"

#include <iconv.h>

#include <cerrno>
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

std::size_t cp932_length(std::string_view utf8) {
    return cp932_from_utf8(utf8).size();
}

std::string_view TypedText::prefix(std::size_t n) const {
    if (n >= utf8_at.size()) n = utf8_at.size() - 1;
    return std::string_view(utf8).substr(0, utf8_at[n]);
}

TypedText typed_text(std::string_view utf8) {
    TypedText t;
    std::string cp = cp932_from_utf8(utf8);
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
