// Text files of dat/: UTF-8 sources turned into CP932 with CR LF line ends.
#include "text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "common.h"

namespace content {

namespace {
// Converts back to UTF-8 for the round-trip check in to_cp932. Three output bytes per input byte
// are enough, as a half-width katakana grows from one byte to three, so a single iconv call does
// it. A failed conversion yields an empty string.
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

// Converts one text without its line end; file and line serve the messages only. An empty text
// skips the loop and comes back empty.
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
            // Saved first, because iconv_close may change errno.
            int err = errno;
            iconv_close(cd);
            // iconv stops with its input at the character it could not convert, so the bytes
            // already consumed give that character's offset.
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
    // CR or LF would break the layout of one text per line, and 26 is the end-of-file mark of
    // Windows text mode. Testing single bytes works because the second byte of a CP932 character
    // is never below 0x40.
    for (char c : out)
        if (c == '\r' || c == '\n' || c == 26) fail(file, line, "a control character in the text");
    // The game reads the file back as CP932: a character that comes back as another one
    // (glibc writes 〜 and − as the bytes of ～ and －) would not show as written.
    std::string back = from_cp932(out);
    if (back != utf8) {
        // The first differing byte may lie inside a character: for E3 81 82 against E3 81 84 it is
        // byte 2, and stepping back over the continuation bytes (10xxxxxx) reaches byte 0, where
        // both characters start.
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
// Checks the form, not the range; a sign with no digit after it is refused.
bool is_int(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

// Splits on "|" while the text is still UTF-8, where that byte is never part of another character;
// in CP932 it can be the second half of one. There is no escape, so a field cannot hold a bar.
std::vector<Record> read_records(const std::vector<std::string>& lines, const std::string& file,
                                 const std::string& shape, int records) {
    std::vector<Record> out;
    // One more than the bars in shape: "index | name" asks for two fields.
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
        // At most six digits, so the stoi below cannot overflow.
        if (!is_int(at) || at[0] == '-' || at[0] == '+' || at.size() > 6)
            fail(file, r.line, "index \"" + at + "\" is not a number from 0");
        r.index = std::stoi(at);
        if (r.index >= records)
            fail(file, r.line,
                 "index " + at + " is past the last one, " + std::to_string(records - 1));
        // The converters rely on rising indices: they write in one pass and fill the gaps as they
        // go.
        if (!out.empty() && r.index <= out.back().index)
            fail(file, r.line,
                 "index " + at + " comes after " + std::to_string(out.back().index) +
                     ": indices rise from line to line, and none is used twice");
        // From here on fields[0] is the field after the index, the name in the shapes used below.
        r.fields.erase(r.fields.begin());
        out.push_back(std::move(r));
    }
    return out;
}

// A name's line position is its index: with records 0 and 3 alone, two empty lines go between
// them. Nothing is added after the last record.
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

// Writes four lines a record and fills up to the full number of records, so record i starts 4 * i
// lines into the file.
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

namespace {
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

void same_line_count(const Source& ja, const Source& tr) {
    if (tr.lines.size() != ja.lines.size())
        fail(tr.file, int(std::min(tr.lines.size(), ja.lines.size()) + 1),
             "has " + std::to_string(tr.lines.size()) + " lines where " + ja.file + " has " +
                 std::to_string(ja.lines.size()) + ": a translation keeps every line in its place");
}
}  // namespace

std::string convert_translated_lines(const Source& ja, const Source& tr) {
    same_line_count(ja, tr);
    for (std::size_t i = 0; i < ja.lines.size(); ++i) {
        const std::string& j = ja.lines[i];
        const std::string& t = tr.lines[i];
        const bool kept = j.empty() || j == "end";
        // Works both ways: a translation may neither fill an empty line or change "end", nor put
        // one of them where the Japanese has text.
        if ((kept || t.empty() || t == "end") && t != j)
            fail(tr.file, int(i + 1),
                 quoted(t) + " stands where " + ja.file + " has " + quoted(j) +
                     ": an empty line and \"end\" stay as they are");
    }
    return convert_lines(tr.lines, tr.file);
}

namespace {
// The translation's records, each at the index of the Japanese record beside it.
std::vector<Record> paired_records(const std::vector<Record>& ja, const Source& jas,
                                   const Source& tr, const std::string& shape, int records) {
    std::vector<Record> out = read_records(tr.lines, tr.file, shape, records);
    // Runs to the longer of the two lists, so surplus and missing records both show. With Japanese
    // indices 1, 2, 5 and translated 1, 5, it stops at the 5 that stands where 2 is due.
    for (std::size_t i = 0; i < std::max(out.size(), ja.size()); ++i) {
        if (i < out.size() && i < ja.size() && out[i].index == ja[i].index) continue;
        if (i < out.size())
            fail(tr.file, out[i].line,
                 "index " + std::to_string(out[i].index) + " is " +
                     (i < ja.size()
                          ? "not the next one of " + jas.file + ", " + std::to_string(ja[i].index)
                          : "not in " + jas.file));
        fail(tr.file, int(tr.lines.size()),
             "index " + std::to_string(ja[i].index) + " of " + jas.file + " is missing");
    }
    return out;
}
}  // namespace

std::string convert_translated_names(const Source& ja, const Source& tr, int records) {
    const std::string shape = "index | name";
    // Called for its checks alone; convert_names reads the translation again itself.
    paired_records(read_records(ja.lines, ja.file, shape, records), ja, tr, shape, records);
    return convert_names(tr.lines, tr.file, records);
}

std::string convert_translated_items(const Source& ja, const Source& tr, int records) {
    const std::vector<Record> jr =
        read_records(ja.lines, ja.file, "index | name | about | kind | value", records);
    // The translation has no kind or value; those come from the Japanese record at the same
    // position, which the pairing guarantees has the same index.
    const std::vector<Record> tl = paired_records(jr, ja, tr, "index | name | about", records);
    std::vector<std::string> lines;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tl.size(); ++i) {
        const std::vector<std::string>& f = tl[i].fields;
        if ((f[0] == "-") != (jr[i].fields[0] == "-") || f[0].empty())
            fail(tr.file, tl[i].line,
                 "name " + quoted(f[0]) + " where " + ja.file + " has " + quoted(jr[i].fields[0]) +
                     ": \"-\" keeps an empty slot, and only there");
        if (f[0] != "-") {
            for (std::size_t k = 0; k < names.size(); ++k)
                if (names[k] == f[0])
                    fail(tr.file, tl[i].line,
                         "the name " + quoted(f[0]) + " is item " + std::to_string(tl[k].index) +
                             "'s too: the item list finds an item by its name");
        }
        // "-" is stored too, so that names[k] stays beside tl[k], whose index the message above
        // uses.
        names.push_back(f[0]);
        // Rebuilds a full five-field item line. The fields were split at the bars and hold none,
        // so convert_items splits it the same way again.
        lines.push_back(std::to_string(tl[i].index) + " | " + f[0] + " | " + f[1] + " | " +
                        jr[i].fields[2] + " | " + jr[i].fields[3]);
    }
    // the lines numbered as in the translation, for the messages of the conversion
    std::vector<std::string> numbered(tr.lines.size());
    // Lines that hold no record stay empty here, and read_records skips them.
    for (std::size_t i = 0; i < tl.size(); ++i) numbered[std::size_t(tl[i].line - 1)] = lines[i];
    return convert_items(numbered, tr.file, records);
}

std::string convert_translated_story(const Source& ja, const Source& tr) {
    same_line_count(ja, tr);
    // Lines come in pairs: a command at an even index, then its text. The command must match
    // exactly.
    for (std::size_t i = 0; i < ja.lines.size(); i += 2) {
        const std::string& cmd = ja.lines[i];
        if (tr.lines[i] != cmd)
            fail(tr.file, int(i + 1),
                 "command " + quoted(tr.lines[i]) + " where " + ja.file + " has " + quoted(cmd) +
                     ": only the spoken texts are translated");
        // With an odd number of lines the last command has no text line to compare.
        if (i + 1 >= ja.lines.size()) break;
        const std::string& j = ja.lines[i + 1];
        const std::string& t = tr.lines[i + 1];
        // After these four commands the next line is not speech and must stay identical; after
        // others it may differ.
        const bool spoken = cmd != "hai" && cmd != "mid" && cmd != "end" && cmd != "clear";
        if (!spoken && t != j)
            fail(tr.file, int(i + 2),
                 quoted(t) + " after " + quoted(cmd) + " where " + ja.file + " has " + quoted(j) +
                     ": only the spoken texts are translated");
        // A spoken text may change but not appear or vanish: it is empty in both sources or in
        // neither.
        if (spoken && t.empty() != j.empty())
            fail(tr.file, int(i + 2),
                 std::string(t.empty() ? "no text" : "a text") + " where " + ja.file +
                     (j.empty() ? " has none" : " speaks"));
    }
    return convert_lines(tr.lines, tr.file);
}

}  // namespace content
