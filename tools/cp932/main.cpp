// Writes the game's CP932 tables (src/io/codec.cpp) as a C++ header, from what the system's
// converter makes of every single byte, every lead and trail byte pair and every Unicode
// scalar value, so that the game converts without loading the converter itself.
//   solberion-cp932-tables OUT.h
// It fails, writing nothing, when the converter does something the tables cannot say: a
// byte pair read as anything but one character, a byte read as a character beyond the first
// plane, a character written in more than two bytes, or in any beyond the first plane, or
// in none in the first.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "io/utf8.h"

namespace {

using sol::utf8_of;

constexpr std::uint16_t kNone = 0xFFFF;  // no character, or no form
constexpr std::uint16_t kLead = 0xFFFE;  // a byte that waits for a second

// What the converter made of a whole input given at once.
struct Outcome {
    int error = 0;  // 0, EILSEQ or EINVAL
    std::size_t taken = 0;
    std::string out;
};

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    Outcome run(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 64> buf{};
        char* i = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char* o = buf.data();
        std::size_t room = buf.size();
        const std::size_t r = iconv(cd_, &i, &left, &o, &room);
        Outcome got;
        got.error = r == static_cast<std::size_t>(-1) ? errno : 0;
        if (got.error != 0 && got.error != EILSEQ && got.error != EINVAL)
            throw std::runtime_error("the converter failed with errno " +
                                     std::to_string(got.error));
        got.taken = in.size() - left;
        got.out.assign(buf.data(), static_cast<std::size_t>(o - buf.data()));
        return got;
    }

  private:
    iconv_t cd_;
};

std::string hex(unsigned v) {
    std::array<char, 16> b{};
    std::snprintf(b.data(), b.size(), "0x%04X", v);
    return b.data();
}

[[noreturn]] void refuse(const std::string& what) {
    throw std::runtime_error(what);
}

// The one character of the first plane that the converter's UTF-8 output holds.
std::uint16_t one_character(const std::string& utf8, const std::string& what) {
    const auto b = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(utf8[k])); };
    char32_t c = 0x110000;
    if (utf8.size() == 1) c = b(0);
    if (utf8.size() == 2) c = (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (utf8.size() == 3) c = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    if (c >= 0x10000 || utf8_of(c) != utf8)
        refuse(what + " is not read as one character of the first plane");
    if (c >= kLead)
        refuse(what + " is read as U+FFFE or U+FFFF, which the tables keep for themselves");
    return std::uint16_t(c);
}

struct Tables {
    std::array<std::uint16_t, 256> single{};
    std::vector<int> leads;
    std::vector<std::array<std::uint16_t, 256>> pairs;  // by lead, every trail byte
    std::vector<std::uint16_t> form;                    // by character of the first plane
    std::vector<std::pair<char32_t, char32_t>> silent;  // characters written as nothing
};

void read_bytes(Converter& decoder, Tables& t) {
    for (int b = 0; b < 256; ++b) {
        const std::string in(1, char(b));
        const Outcome got = decoder.run(in);
        const std::string what = "the byte " + hex(unsigned(b));
        if (got.error == 0 && got.taken == 1) {
            t.single[b] = one_character(got.out, what);
        } else if (got.error == EINVAL && got.taken == 0) {
            t.single[b] = kLead;
            t.leads.push_back(b);
        } else if (got.error == EILSEQ && got.taken == 0) {
            t.single[b] = kNone;
        } else {
            refuse(what + " alone is neither a character, a lead byte nor refused");
        }
    }
    for (int a = 0; a < 256; ++a) {
        std::array<std::uint16_t, 256> row{};
        for (int b = 0; b < 256; ++b) {
            const std::string in{char(a), char(b)};
            const Outcome got = decoder.run(in);
            const std::string what = "the bytes " + hex(unsigned(a << 8 | b));
            if (t.single[a] == kLead) {
                if (got.error == 0 && got.taken == 2) {
                    row[b] = one_character(got.out, what);
                } else if (got.error == EILSEQ && got.taken == 0 && got.out.empty()) {
                    row[b] = kNone;
                } else {
                    refuse(what + " are neither one character nor refused at their first");
                }
                continue;
            }
            // a byte that leads nothing is read alone, whatever follows it
            const Outcome first = decoder.run(std::string(1, char(a)));
            const Outcome second = decoder.run(std::string(1, char(b)));
            Outcome want = first;
            if (first.error == 0) {
                want.taken += second.taken;
                want.out += second.out;
                want.error = second.error;
            }
            if (got.error != want.error || got.taken != want.taken || got.out != want.out)
                refuse(what + " are not read as their first byte alone, then the second");
        }
        if (t.single[a] == kLead) t.pairs.push_back(row);
    }
}

void read_characters(Converter& encoder, Tables& t) {
    t.form.assign(0x10000, kNone);
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string in = utf8_of(c);
        const Outcome got = encoder.run(in);
        const std::string what = "U+" + hex(unsigned(c)).substr(2);
        if (got.error == EILSEQ && got.taken == 0 && got.out.empty()) continue;
        if (got.error == 0 && got.taken == in.size() && got.out.empty() && c >= 0x10000) {
            if (t.silent.empty() || t.silent.back().second + 1 != c) t.silent.emplace_back(c, c);
            t.silent.back().second = c;
            continue;
        }
        if (got.error != 0 || got.taken != in.size() || got.out.empty() || got.out.size() > 2)
            refuse(what + " is neither written in one or two bytes nor refused");
        if (c >= 0x10000) refuse(what + ", beyond the first plane, is written in bytes");
        const auto first = static_cast<unsigned char>(got.out[0]);
        if (got.out.size() == 1) {
            t.form[c] = first;
        } else {
            if (t.single[first] != kLead) refuse(what + " is written in two bytes without a lead");
            t.form[c] = std::uint16_t(first << 8 | static_cast<unsigned char>(got.out[1]));
        }
    }
}

// The form the game finds for a character before the exceptions: the last code that reads
// as it, single bytes first, then the pairs in the order of their bytes.
std::vector<std::uint16_t> last_codes(const Tables& t) {
    std::vector<std::uint16_t> code(0x10000, kNone);
    for (int b = 0; b < 256; ++b)
        if (t.single[b] < kLead) code[t.single[b]] = std::uint16_t(b);
    for (std::size_t r = 0; r < t.leads.size(); ++r)
        for (int b = 0; b < 256; ++b)
            if (t.pairs[r][b] != kNone) code[t.pairs[r][b]] = std::uint16_t(t.leads[r] << 8 | b);
    return code;
}

// A lead byte's row as the game keeps it: the trail bytes from `first` to `last` (none when
// first > last), read either from kChars at `at`, or, for a run (`run` not 0), as `run` for
// `first` and each next character for each next trail byte, 0x7F left out.
struct Row {
    int first = 1, last = 0, at = 0;
    std::uint16_t run = 0;
};

std::uint16_t reads(const Row& row, const std::vector<std::uint16_t>& chars, int t) {
    if (t < row.first || t > row.last) return kNone;
    if (row.run == 0) return chars[std::size_t(row.at + t - row.first)];
    if (t == 0x7F) return kNone;
    return std::uint16_t(row.run + (t - row.first) - (row.first < 0x7F && t > 0x7F ? 1 : 0));
}

void write_header(const Tables& t, const std::string& path) {
    std::vector<Row> rows;
    std::vector<std::uint16_t> chars;
    for (const auto& pair : t.pairs) {
        Row row;
        for (int b = 0; b < 256; ++b)
            if (pair[b] != kNone) {
                if (row.first > row.last) row.first = b;
                row.last = b;
            }
        if (row.first <= row.last) {
            row.run = pair[row.first];
            for (int b = 0; b < 256 && row.run != 0; ++b)
                if (reads(row, chars, b) != pair[b]) row.run = 0;
            if (row.run == 0) {
                row.at = int(chars.size());
                chars.insert(chars.end(), pair.begin() + row.first, pair.begin() + row.last + 1);
            }
        }
        for (int b = 0; b < 256; ++b)
            if (reads(row, chars, b) != pair[b]) refuse("a row is not kept as it reads");
        rows.push_back(row);
    }
    const std::vector<std::uint16_t> last = last_codes(t);
    std::string s;
    s += "// Written by solberion-cp932-tables (tools/cp932) from the system's CP932 converter.\n";
    s += "#pragma once\n#include <array>\n#include <cstdint>\n\nnamespace sol::cp932 {\n\n";
    s += "inline constexpr std::uint16_t kNone = " + hex(kNone) + ";  // no character, no form\n";
    s += "inline constexpr std::uint16_t kLead = " + hex(kLead) +
         ";  // waits for a second byte\n\n";
    s += "// What each byte alone reads as.\n";
    s += "inline constexpr std::array<std::uint16_t, 256> kSingle = {";
    for (int b = 0; b < 256; ++b) s += (b % 8 ? " " : "\n    ") + hex(t.single[b]) + ",";
    s += "\n};\n\n";
    s += "// What a lead byte and a trail byte read as, a row for each lead byte in order: the\n";
    s +=
        "// trail bytes from `first` to `last` (none when first > last), read either from kChars\n";
    s += "// at `at`, or, for a run (`run` not 0), as `run` for `first` and each next character\n";
    s += "// for each next trail byte, 0x7F left out.\n";
    s += "struct Row {\n    std::uint8_t first, last;\n    std::uint16_t at, run;\n};\n";
    s += "inline constexpr std::array<Row, " + std::to_string(rows.size()) + "> kRows = {{";
    for (std::size_t r = 0; r < rows.size(); ++r)
        s += "\n    {" + hex(unsigned(rows[r].first)) + ", " + hex(unsigned(rows[r].last)) + ", " +
             std::to_string(rows[r].at) + ", " + hex(rows[r].run) + "},  // " +
             hex(unsigned(t.leads[r])).substr(4);
    s += "\n}};\n";
    s += "inline constexpr std::array<std::uint16_t, " + std::to_string(chars.size()) +
         "> kChars = {";
    for (std::size_t i = 0; i < chars.size(); ++i)
        s += (i % 8 ? " " : "\n    ") + hex(chars[i]) + ",";
    s += "\n};\n\n";
    s += "// The characters whose form is not the last code that reads as them (single bytes\n";
    s += "// first, then the pairs in the order of their bytes), in the order of the characters:\n";
    s += "// the character, its form (one byte, or the lead byte above the trail byte) or kNone.\n";
    s += "struct Exception {\n    std::uint16_t character, form;\n};\n";
    std::string list;
    int n = 0;
    for (std::size_t c = 0; c < 0x10000; ++c) {
        if (t.form[c] == last[c]) continue;
        list += (n++ % 4 ? " " : "\n    ") + std::string("{") + hex(unsigned(c)) + ", " +
                hex(t.form[c]) + "},";
    }
    s += "inline constexpr std::array<Exception, " + std::to_string(n) + "> kExceptions = {{" +
         list + "\n}};\n\n";
    s += "// The characters beyond the first plane that are written as nothing, first to last.\n";
    s += "struct Range {\n    char32_t first, last;\n};\n";
    s += "inline constexpr std::array<Range, " + std::to_string(t.silent.size()) + "> kSilent = {{";
    for (const auto& [from, to] : t.silent) s += "\n    {" + hex(from) + ", " + hex(to) + "},";
    s += "\n}};\n\n}  // namespace sol::cp932\n";
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << s;
    f.close();
    if (!f) refuse("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: solberion-cp932-tables OUT.h\n");
        return 2;
    }
    try {
        Tables t;
        Converter decoder("UTF-8", "CP932");
        read_bytes(decoder, t);
        Converter encoder("CP932", "UTF-8");
        read_characters(encoder, t);
        write_header(t, argv[1]);
    } catch (const std::exception& e) {
        std::remove(argv[1]);
        std::fprintf(stderr, "solberion-cp932-tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
