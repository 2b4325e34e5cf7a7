// The game's CP932 conversions done the way the game did them before it had tables of its
// own: through the system's converter (iconv), with the same recovery at every sequence it
// refuses. The tests and the fuzz target hold the game's conversions to these.
#pragma once
#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "io/codec.h"
#include "io/utf8.h"

namespace sol::test {

// One UTF-8 character at s[i] as the game reads one: its length, 1 for a broken sequence.
inline std::size_t utf8_char(const std::string& s, std::size_t i, char32_t& c) {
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

inline bool raw(char32_t c) {
    return c >= 0xF780 && c <= 0xF7FF;
}

// One direction of the system's converter, opened once a thread.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts text[at..] into out until the end or the first sequence it refuses; returns
    // where it stopped.
    std::size_t run(const std::string& text, std::size_t at, std::string& out) {
        while (at < text.size()) {
            char buf[4096];
            char* in = const_cast<char*>(text.data() + at);
            std::size_t left = text.size() - at;
            char* o = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &in, &left, &o, &room);
            out.append(buf, std::size_t(o - buf));
            at = text.size() - left;
            if (r != std::size_t(-1) || errno == E2BIG) continue;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            break;
        }
        return at;
    }

  private:
    iconv_t cd_;
};

// The whole text through the system's converter, each character it refuses becoming '?' or
// the raw byte it stands for.
inline std::string by_converter(const std::string& utf8) {
    thread_local Iconv encoder("CP932", "UTF-8");
    std::string out;
    std::size_t at = 0;
    while ((at = encoder.run(utf8, at, out)) < utf8.size()) {
        char32_t c;
        const std::size_t n = utf8_char(utf8, at, c);
        out += raw(c) ? char(c - 0xF700) : '?';
        at += n;
    }
    return out;
}

// CP932 bytes through the system's converter, each byte it refuses kept as U+F700 + byte.
inline std::string utf8_by_converter(const std::string& cp932) {
    thread_local Iconv decoder("UTF-8", "CP932");
    std::string out;
    std::size_t at = 0;
    while ((at = decoder.run(cp932, at, out)) < cp932.size())
        out += utf8_of(0xF700 + static_cast<unsigned char>(cp932[at++]));
    return out;
}

// The typewriter's view built from the converter's form of the whole text.
inline TypedText typed_by_converter(const std::string& utf8) {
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

}  // namespace sol::test
