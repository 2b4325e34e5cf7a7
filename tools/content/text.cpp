// Text files of dat/: UTF-8 sources turned into CP932 with CR LF line ends.
#include "text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "common.h"

namespace content {

namespace {
std::string from_cp932(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1) throw Failure("iconv has no CP932 converter on this system");
    std::string out(bytes.size() * 3 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inleft = bytes.size();
    char* o = out.data();
    std::size_t oleft = out.size();
    std::size_t r = iconv(cd, &in, &inleft, &o, &oleft);
    iconv_close(cd);
    if (r == (std::size_t)-1) return "";
    out.resize(out.size() - oleft);
    return out;
}
}  // namespace

std::string to_cp932(const std::string& utf8, const std::string& file, int line) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) throw Failure("iconv has no CP932 converter on this system");
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inleft = utf8.size();
    char* o = out.data();
    std::size_t oleft = out.size();
    while (inleft > 0) {
        if (iconv(cd, &in, &inleft, &o, &oleft) == (std::size_t)-1) {
            int err = errno;
            iconv_close(cd);
            std::size_t at = utf8.size() - inleft;
            // Show the offending character itself.
            std::string ch = utf8.substr(at, utf8_length(static_cast<unsigned char>(utf8[at])));
            if (err == EILSEQ)
                fail(file, line,
                     "the character \"" + ch + "\" (byte " + std::to_string(at) +
                         ") has no CP932 form");
            if (err == EINVAL) fail(file, line, "the line ends inside a UTF-8 character");
            fail(file, line, "CP932 conversion failed");
        }
    }
    iconv_close(cd);
    out.resize(out.size() - oleft);
    for (char c : out)
        if (c == '\r' || c == '\n' || c == 26) fail(file, line, "a control character in the text");
    // The game reads the file back as CP932: a character that comes back as another one
    // (glibc writes 〜 and − as the bytes of ～ and －) would not show as written.
    std::string back = from_cp932(out);
    if (back != utf8) {
        std::size_t at = 0;
        while (at < back.size() && at < utf8.size() && back[at] == utf8[at]) ++at;
        while (at > 0 && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) --at;
        const std::size_t len = utf8_length(static_cast<unsigned char>(utf8[at]));
        const std::size_t blen = utf8_length(static_cast<unsigned char>(back[at]));
        fail(file, line,
             "the character \"" + utf8.substr(at, len) + "\" reads back from CP932 as \"" +
                 back.substr(at, blen) + "\"; write that one instead");
    }
    return out;
}

std::string convert_lines(const std::vector<std::string>& lines, const std::string& file) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += to_cp932(lines[i], file, int(i + 1));
        out += "\r\n";
    }
    return out;
}

namespace {
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
bool is_int(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

std::vector<Record> read_records(const std::vector<std::string>& lines, const std::string& file,
                                 const std::string& shape, int records) {
    std::vector<Record> out;
    const std::size_t fields = std::size_t(std::count(shape.begin(), shape.end(), '|')) + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (trim(l).empty() || trim(l)[0] == '#') continue;
        Record r;
        r.line = int(i + 1);
        std::size_t s = 0;
        for (;;) {
            std::size_t bar = l.find('|', s);
            r.fields.push_back(
                trim(l.substr(s, bar == std::string::npos ? std::string::npos : bar - s)));
            if (bar == std::string::npos) break;
            s = bar + 1;
        }
        if (r.fields.size() != fields) fail(file, r.line, "a line is: " + shape);
        const std::string& at = r.fields[0];
        if (!is_int(at) || at[0] == '-' || at[0] == '+' || at.size() > 6)
            fail(file, r.line, "index \"" + at + "\" is not a number from 0");
        r.index = std::stoi(at);
        if (r.index >= records)
            fail(file, r.line,
                 "index " + at + " is past the last one, " + std::to_string(records - 1));
        if (!out.empty() && r.index <= out.back().index)
            fail(file, r.line,
                 "index " + at + " comes after " + std::to_string(out.back().index) +
                     ": indices rise from line to line, and none is used twice");
        r.fields.erase(r.fields.begin());
        out.push_back(std::move(r));
    }
    return out;
}

std::string convert_names(const std::vector<std::string>& lines, const std::string& file,
                          int records) {
    std::string out;
    int next = 0;
    for (const Record& r : read_records(lines, file, "index | name", records)) {
        for (; next < r.index; ++next) out += "\r\n";
        out += to_cp932(r.fields[0], file, r.line) + "\r\n";
        ++next;
    }
    return out;
}

std::string convert_items(const std::vector<std::string>& lines, const std::string& file,
                          int records) {
    std::string out;
    int next = 0;
    const std::string empty = "\r\n\r\n0\r\n0\r\n";
    for (Record& r : read_records(lines, file, "index | name | about | kind | value", records)) {
        std::vector<std::string>& f = r.fields;
        if (!is_int(f[2])) fail(file, r.line, "kind \"" + f[2] + "\" is not a number");
        if (!is_int(f[3])) fail(file, r.line, "value \"" + f[3] + "\" is not a number");
        if (f[0] == "-") f[0].clear();  // an empty slot kept on purpose
        for (; next < r.index; ++next) out += empty;
        out += to_cp932(f[0], file, r.line) + "\r\n";
        out += to_cp932(f[1], file, r.line) + "\r\n";
        out += f[2] + "\r\n" + f[3] + "\r\n";
        ++next;
    }
    for (; next < records; ++next) out += empty;
    return out;
}

}  // namespace content
