// Shared bits of the content builders: reading source files, failing with a place.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A build error that names the source file and line it comes from.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline std::string place(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

[[noreturn]] inline void fail(const std::string& file, int line, const std::string& what) {
    throw Failure(place(file, line) + what);
}

// The lines of a UTF-8 text file, without line ends (LF or CR LF). A UTF-8 byte order
// mark at the start is dropped.
inline std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(path + ": cannot open");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    if (all.rfind("\xEF\xBB\xBF", 0) == 0) all.erase(0, 3);
    std::vector<std::string> lines;
    std::string cur;
    for (char c : all) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(cur);
    }
    return lines;
}

// The whole number written out in full in s ("12", "-3"; not "12x", not past int), or false.
inline bool parse_int(const std::string& s, int& out) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size() || s.size() - i > 9) return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = int(s[0] == '-' ? -v : v);
    return true;
}

// The whole number s, which must lie in lo..hi; else the build stops, naming `what`.
inline int whole_number(const std::string& s, int lo, int hi, const std::string& what,
                        const std::string& f, int ln) {
    int v = 0;
    if (!parse_int(s, v) || v < lo || v > hi)
        fail(f, ln,
             what + " is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                 ": " + s);
    return v;
}

// The MIDI number of a pitch name such as "a4" (69), "c#5", "bb3".
inline int pitch_number(const std::string& n, const std::string& f, int ln) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (n.size() < 2 || n[0] < 'a' || n[0] > 'g') fail(f, ln, "not a note: " + n);
    int semi = base[n[0] - 'a'];
    std::size_t i = 1;
    if (n[i] == '#') {
        ++semi;
        ++i;
    } else if (n[i] == 'b' && i + 1 < n.size()) {
        --semi;
        ++i;
    }
    if (i + 1 != n.size() || n[i] < '0' || n[i] > '9') fail(f, ln, "not a note: " + n);
    return 12 * (n[i] - '0' + 1) + semi;
}

// How many bytes the UTF-8 character starting with byte c takes (1 for a stray byte).
inline std::size_t utf8_length(unsigned char c) {
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

inline std::vector<std::string> split_ws(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream is(s);
    std::string w;
    while (is >> w) out.push_back(w);
    return out;
}

// A line with its comment (from '#' to the end) and surrounding blanks removed.
inline std::string strip_comment(const std::string& s) {
    std::string t = s.substr(0, s.find('#'));
    std::size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    std::size_t b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

// The same for note lines, where '#' is also a sharp: a comment starts only at a '#'
// at the start of the line or after a blank.
inline std::string strip_note_comment(const std::string& s) {
    std::size_t c = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
            c = i;
            break;
        }
    std::string t = s.substr(0, c);
    std::size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    std::size_t b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw Failure(path + ": cannot write");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw Failure(path + ": write failed");
}

inline void put16(std::string& b, unsigned v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
inline void put32(std::string& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void put16be(std::string& b, unsigned v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}
inline void put32be(std::string& b, unsigned v) {
    put16be(b, v >> 16);
    put16be(b, v & 0xFFFF);
}

}  // namespace content
