// The content builder's own rules: what a source line turns into, and that a bad source
// stops the build with its file and line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art.h"
#include "common.h"
#include "sound.h"
#include "text.h"

namespace fs = std::filesystem;
using content::Failure;

namespace {

// Each byte goes through unsigned char before it is widened: where char is signed, a byte such as
// 0x80 would otherwise turn negative and set the high bits of the result. The caller keeps at + 1
// inside the string.
unsigned be16(const std::string& b, std::size_t at) {
    return unsigned(static_cast<unsigned char>(b[at])) << 8 |
           unsigned(static_cast<unsigned char>(b[at + 1]));
}
unsigned be32(const std::string& b, std::size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}
// WAV and BMP store the low byte first, MIDI the high byte: the bytes 18 00 read as 24 here, but
// as 6144 through be16.
unsigned le16(const std::string& b, std::size_t at) {
    return unsigned(static_cast<unsigned char>(b[at])) |
           unsigned(static_cast<unsigned char>(b[at + 1])) << 8;
}
// Joins two little-endian halves, the low one first: 22 56 00 00 gives 0x5622, which is 22050.
unsigned le32(const std::string& b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

// A note of a compiled tune: its track (1 = first voice), start and end tick, key.
struct Note {
    int track;
    // Both are absolute ticks from the start of the track, not the deltas that the file stores.
    long on, off;
    int key, channel;
    // Lets EXPECT_EQ compare whole vectors of notes. All five fields count, so a right pitch on
    // the wrong track or channel still fails.
    bool operator==(const Note& o) const {
        return track == o.track && on == o.on && off == o.off && key == o.key &&
               channel == o.channel;
    }
};
// Stands in the same namespace as Note, so googletest finds it by argument-dependent lookup and
// prints readable notes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{t" << n.track << " " << n.on << ".." << n.off << " key " << n.key << " ch "
              << n.channel << "}";
}

// Walks the tracks of a MIDI file and pairs each note-on with its note-off. Notes come out in the
// order they end, track by track, so the expected lists must be written in that order. The walk
// relies on a status byte in front of every event and on meta events shorter than 128 bytes. If
// program is given, it receives the last program change met on any track.
std::vector<Note> notes_of(const std::string& smf, unsigned* program = nullptr) {
    std::vector<Note> out;
    unsigned tracks = be16(smf, 10);
    // The header chunk takes 14 bytes: four of name, four of length, then format, track count and
    // division with two each.
    std::size_t at = 14;
    for (unsigned t = 0; t < tracks; ++t) {
        // A track is four bytes of name, four of length, then the events. The length marks where
        // the next track begins.
        std::size_t end = at + 8 + be32(smf, at + 4);
        std::size_t i = at + 8;
        long tick = 0;
        // Notes that have started but not ended. The list is fresh for each track, so a note never
        // closed is missing from the result and shows up as a failed comparison.
        std::vector<Note> open;
        while (i < end) {
            // A delta time holds seven bits a byte, high part first, and a set top bit means that
            // another byte follows: 83 60 gives 3 * 128 + 96 = 480.
            unsigned long d = 0;
            unsigned char c;
            do {
                c = static_cast<unsigned char>(smf[i++]);
                d = d << 7 | (c & 0x7F);
            } while (c & 0x80);
            tick += long(d);
            unsigned char s = static_cast<unsigned char>(smf[i]);
            if (s == 0xFF) {
                // A meta event is FF, a type, a length and its data. A tempo event with three data
                // bytes is therefore skipped as 3 + 3 = 6 bytes.
                unsigned len = static_cast<unsigned char>(smf[i + 2]);
                i += 3 + len;
                continue;
            }
            // The high half of a status byte is the kind of event, the low half its channel.
            unsigned hi = s & 0xF0, ch = s & 0x0F;
            int a = static_cast<unsigned char>(smf[i + 1]);
            // A program change has one data byte, so it must be handled before the code below
            // steps over two.
            if (hi == 0xC0) {
                if (program) *program = unsigned(a);
                i += 2;
                continue;
            }
            int b = static_cast<unsigned char>(smf[i + 2]);
            i += 3;
            // By the MIDI standard a note-on with velocity 0 ends a note, so it falls through to
            // the branch for note-offs.
            if (hi == 0x90 && b > 0) {
                // The -1 stands in until the end is known; a note is copied to the result after
                // its end tick has replaced it.
                open.push_back({int(t), tick, -1, a, int(ch)});
            } else if (hi == 0x80 || hi == 0x90) {
                // Closes the oldest open note of this key. The erase makes the iterator invalid,
                // so the note is copied first and the loop is left at once.
                for (auto it = open.begin(); it != open.end(); ++it)
                    if (it->key == a) {
                        it->off = tick;
                        out.push_back(*it);
                        open.erase(it);
                        break;
                    }
            }
        }
        at = end;
    }
    return out;
}

std::string midi(const std::string& src) {
    std::vector<std::string> lines;
    std::istringstream in(src);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return content::build_midi(lines, "tune.txt");
}

// Turns a thrown Failure into its text so that it can be compared. If nothing is thrown the result
// is empty and cannot match an expected message; an exception of another type passes through and
// fails the test.
std::string failure_of(auto&& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BuilderMidi, LengthsCarryDotsAddAndChordsSound) {
    // 480 ticks a quarter; a note sounds for 15/16 of its length.
    std::string smf = midi(
        "tempo 120\n"
        "track a program 73 channel 0\n"
        "c4:4 d4 e4:8. f4:2+8 # a comment\n"
        "r:4 | c4_e4:2\n");
    EXPECT_EQ(smf.substr(0, 4), "MThd");
    EXPECT_EQ(be16(smf, 8), 1u);   // format 1
    EXPECT_EQ(be16(smf, 10), 2u);  // tempo track + one voice
    // The division, in ticks a quarter note, is the unit of all the ticks expected below.
    EXPECT_EQ(be16(smf, 12), 480u);
    unsigned program = 0;
    std::vector<Note> n = notes_of(smf, &program);
    EXPECT_EQ(program, 73u);
    // A note without a length keeps the last one, so d4 is a quarter. The dotted eighth is 240 +
    // 120 = 360 ticks and sounds for 337, the half of a tick dropped, from 960 to 1297. 2+8 is 960
    // + 240 = 1200 and sounds for 1125. After the rest both notes of the chord start at 3000.
    std::vector<Note> want = {{1, 0, 450, 60, 0},     {1, 480, 930, 62, 0},
                              {1, 960, 1297, 64, 0},  {1, 1320, 2445, 65, 0},
                              {1, 3000, 3900, 60, 0}, {1, 3000, 3900, 64, 0}};
    EXPECT_EQ(n, want);
}

TEST(BuilderMidi, RepeatsSharpsFlatsDrumsAndTranspose) {
    std::vector<Note> n =
        notes_of(midi("track a channel 2 transpose 12\n"
                      "( c#4:8 bb3 )2\n"
                      "track d channel 9\n"
                      "kick:4 hat n49\n"));
    // c#4 is key 61 and bb3 is 58; transpose 12 makes them 73 and 70. The group of two eighths is
    // 480 ticks long, so its second pass starts at 480. The second track starts again at tick 0,
    // and its drum hits end 120 ticks after they start although their steps are 480 apart.
    std::vector<Note> want = {{1, 0, 225, 73, 2},   {1, 240, 465, 70, 2}, {1, 480, 705, 73, 2},
                              {1, 720, 945, 70, 2}, {2, 0, 120, 36, 9},   {2, 480, 600, 42, 9},
                              {2, 960, 1080, 49, 9}};
    EXPECT_EQ(n, want);
}

TEST(BuilderMidi, BadNotationNamesTheLine) {
    struct Case {
        const char* name;
        const char* src;
        const char* error;
    };
    // The numbers past the range of int check that such input is refused with its own text quoted,
    // not wrapped into some other value. For "too high", g9 is key 127 and transpose 60 makes it
    // 187, past the highest MIDI key; the message still names the note as written.
    const Case cases[] = {
        {"unknown note", "track a\nc4:4\nh4:4\n", "tune.txt:3: not a note: h4"},
        {"odd length", "track a\nc4:3\n", "tune.txt:2: a length is 1, 2, 4, 8, 16 or 32: 3"},
        {"open repeat", "track a\n( c4:4\n", "tune.txt:2: \"(\" without \")\""},
        {"stray close", "track a\nc4:4 )2\n", "tune.txt:2: \")\" without \"(\""},
        {"no track", "c4:4\n", "tune.txt:1: notes before the first track"},
        {"too high", "track a transpose 60\ng9:4\n", "tune.txt:2: note out of range: g9"},
        {"tempo 0", "tempo 0\ntrack a\nc4:4\n",
         "tune.txt:1: tempo is a whole number from 4 to 1000: 0"},
        {"tempo word", "tempo fast\n", "tune.txt:1: tempo is a whole number from 4 to 1000: fast"},
        {"tempo past int", "tempo 99999999999\n",
         "tune.txt:1: tempo is a whole number from 4 to 1000: 99999999999"},
        {"meter", "meter 3x\n", "tune.txt:1: meter is a whole number from 1 to 32: 3x"},
        {"repeat count", "track a\n( c4:4\n)x\n",
         "tune.txt:3: a repeat count is a whole number from 1 to 99: x"},
        {"repeat none", "track a\n( c4:4 )0\n",
         "tune.txt:2: a repeat count is a whole number from 1 to 99: 0"},
        {"velocity", "track a\nv999999999999 c4:4\n",
         "tune.txt:2: a velocity is a whole number from 1 to 127: 999999999999"},
        {"length junk", "track a\nc4:4x\n", "tune.txt:2: not a length: 4x"},
        {"drum junk", "track d channel 9\nn4x:4\n", "tune.txt:2: not a note: n4x"},
        {"setting", "track a program 99999999999\n", "tune.txt:1: not a number: 99999999999"},
    };
    // The name of the case is added to the output, as all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(failure_of([&] { midi(c.src); }), c.error) << c.name;
}

TEST(BuilderWav, RecipeMakesMonoPcmOfItsLength) {
    // A tone gives start, wave, two frequencies, length and loudness; notes give start, wave,
    // step, loudness and the notes. "*2" holds a note for two steps, so e5 lasts 0.1 s.
    std::string w = content::build_wav(
        {"# a blip", "tone 0 square 440 880 0.1 0.5", "notes 0.1 sine 0.05 0.3 c5 r e5*2"},
        "blip.txt");
    // An assertion, not an expectation: the checks below read at fixed offsets and mean nothing in
    // a file that was not built.
    ASSERT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(w, 20), 1u);  // PCM
    EXPECT_EQ(le16(w, 22), 1u);  // mono
    EXPECT_EQ(le32(w, 24), 22050u);
    EXPECT_EQ(le16(w, 34), 16u);
    // 0.1 s of tone + 0.05 + a rest of 0.05 + 0.1 s of notes, then 20 ms of tail.
    unsigned samples = le32(w, 40) / 2;
    // That is 0.32 * 22050 = 7056 samples, with one sample allowed either way for rounding.
    EXPECT_NEAR(samples, (0.3 + 0.02) * 22050, 1);
    // The RIFF size leaves out its own first 8 bytes. The 36 are 4 for "WAVE", 24 for the format
    // chunk and 8 for the header of the data chunk.
    EXPECT_EQ(le32(w, 4), 36 + le32(w, 40));
    int peak = 0;
    // Samples start at byte 44, after the headers. Each is narrowed to int16_t to regain its sign,
    // then widened to int, so that abs also holds for -32768.
    for (std::size_t i = 44; i + 1 < w.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(le16(w, i)))));
    EXPECT_GT(peak, 8000);
    // 32767 * 95 / 100 is 31128 in whole numbers; the 1 leaves room for rounding.
    EXPECT_LE(peak, 32767 * 95 / 100 + 1);  // scaled down before it would clip
}

TEST(BuilderWav, BadRecipesNameTheLine) {
    EXPECT_EQ(failure_of([] {
                  content::build_wav({"", "tone 0 organ 1 1 1 1"}, "s.txt");
              }),
              "s.txt:2: unknown wave organ");
    EXPECT_EQ(failure_of([] { content::build_wav({"notes 0 sine 0.1 0.5 x5"}, "s.txt"); }),
              "s.txt:1: not a note: x5");
    EXPECT_EQ(failure_of([] { content::build_wav({"# nothing"}, "s.txt"); }),
              "s.txt:1: a sound needs at least one tone");
    EXPECT_EQ(failure_of([] {
                  content::build_wav({"rate 0", "tone 0 sine 1 1 1 1"}, "s.txt");
              }),
              "s.txt:1: rate is a whole number from 8000 to 96000: 0");
    EXPECT_EQ(failure_of([] { content::build_wav({"tone -1 sine 1 1 1 1"}, "s.txt"); }),
              "s.txt:1: a sound lies within 0 and 60 seconds");
    EXPECT_EQ(failure_of([] { content::build_wav({"tone 0 sine 1 1 1e9 1"}, "s.txt"); }),
              "s.txt:1: a sound lies within 0 and 60 seconds");
    // A negative hold would make the note end before it starts; it is refused by the same limit as
    // a sound that is too long.
    EXPECT_EQ(failure_of([] { content::build_wav({"notes 0 sine 1 0.5 c4*-2"}, "s.txt"); }),
              "s.txt:1: a sound lies within 0 and 60 seconds");
    // "nan" can pass as a floating-point number, and a comparison with a bound is false for it, so
    // it has to be refused as a number and not by its range.
    EXPECT_EQ(failure_of([] { content::build_wav({"tone 0 sine nan 1 1 1"}, "s.txt"); }),
              "s.txt:1: not a number: nan");
}

TEST(BuilderText, Cp932WithCrLfAndItsRefusals) {
    // Full-width katakana take two bytes and half-width ones a single byte. The second byte of ソ
    // is 5C, the ASCII backslash, and must come through unchanged. An empty line stays as a bare
    // CR LF.
    EXPECT_EQ(content::convert_lines({"ソル", "ﾈｸﾛ", "", "A~"}, "t.txt"),
              "\x83\x5C\x83\x8B\r\n\xC8\xB8\xDB\r\n\r\nA~\r\n");
    // The byte position counts from 0 within the line, while the line number counts from 1: "x" is
    // byte 0 and the emoji starts at byte 1.
    EXPECT_EQ(failure_of([] {
                  content::convert_lines({"ok", "x🙂"}, "t.txt");
              }),
              "t.txt:2: the character \"🙂\" (byte 1) has no CP932 form");
    EXPECT_EQ(failure_of([] { content::convert_lines({"波〜"}, "t.txt"); }),
              "t.txt:1: the character \"〜\" reads back from CP932 as \"～\"; write that one "
              "instead");
}

TEST(BuilderText, ItemsAreFourLinesARecordPaddedToTheTable) {
    // The comment and the empty line make no record. The last argument is the table size, so index
    // 3, which no line names, still gets its four lines.
    std::string d = content::convert_items(
        {"# food", "0 | パン | おいしい | 0 | 5", "", "1 | - | | 0 | 0", "2 | 剣 | 強い | 51 | -3"},
        "i.txt", 4);
    EXPECT_EQ(d,
              "\x83\x70\x83\x93\r\n\x82\xA8\x82\xA2\x82\xB5\x82\xA2\r\n0\r\n5\r\n"
              "\r\n\r\n0\r\n0\r\n"
              "\x8C\x95\r\n\x8B\xAD\x82\xA2\r\n51\r\n-3\r\n"
              "\r\n\r\n0\r\n0\r\n");
    // an index left out is an empty slot, as "-" is
    EXPECT_EQ(content::convert_items({"0 | パン | おいしい | 0 | 5", "2 | 剣 | 強い | 51 | -3"},
                                     "i.txt", 4),
              d);
}

TEST(BuilderText, EnemyNamesAreOneLineAnIndex) {
    // Index 2 is left out and becomes an empty line, which keeps B on the fourth line. Unlike the
    // items, the names are not padded: the output stops after the last one given, far short of
    // 100.
    EXPECT_EQ(content::convert_names({"# enemies", "0 | ソル", "", "1 | A", "3 | B"}, "n.txt", 100),
              "\x83\x5C\x83\x8B\r\nA\r\n\r\nB\r\n");
}

TEST(BuilderText, RecordsThatDoNotKeepTheirIndexAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* error;
    };
    const Case cases[] = {
        {"no index", {"a | b | 1 | 1"}, "i.txt:1: a line is: index | name | about | kind | value"},
        {"index not a number",
         {"x | a | b | 1 | 1"},
         "i.txt:1: index \"x\" is not a number from 0"},
        {"negative index", {"-1 | a | b | 1 | 1"}, "i.txt:1: index \"-1\" is not a number from 0"},
        {"huge index",
         {"99999999999 | a | b | 1 | 1"},
         "i.txt:1: index \"99999999999\" is not a number from 0"},
        {"past the table", {"4 | a | b | 1 | 1"}, "i.txt:1: index 4 is past the last one, 3"},
        {"inserted line",
         {"0 | a | b | 1 | 1", "# x", "2 | c | d | 1 | 1", "1 | e | f | 1 | 1"},
         "i.txt:4: index 1 comes after 2: indices rise from line to line, and none is used twice"},
        {"used twice",
         {"0 | a | b | 1 | 1", "0 | c | d | 1 | 1"},
         "i.txt:2: index 0 comes after 0: indices rise from line to line, and none is used twice"},
        {"kind", {"0 | a | b | x | 1"}, "i.txt:1: kind \"x\" is not a number"},
        {"value", {"0 | a | b | 1 | "}, "i.txt:1: value \"\" is not a number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_of([&] { content::convert_items(c.lines, "i.txt", 4); }), c.error)
            << c.name;
    EXPECT_EQ(failure_of([] { content::convert_names({"ソル"}, "n.txt", 100); }),
              "n.txt:1: a line is: index | name");
    EXPECT_EQ(failure_of([] {
                  content::convert_names({"1 | a", "1 | b"}, "n.txt", 100);
              }),
              "n.txt:2: index 1 comes after 1: indices rise from line to line, and none is used "
              "twice");
}

// A translation is built like its Japanese source, row for row; the items take their kind
// and value from the Japanese list.
TEST(BuilderTranslation, BuiltLikeTheJapaneseRowForRow) {
    const std::vector<std::string> ja = {"ソル", "", "end"}, en = {"Sol", "", "end"};
    EXPECT_EQ(content::convert_translated_lines({ja, "ja.txt"}, {en, "en.txt"}),
              "Sol\r\n\r\nend\r\n");
    // Rows pair by index, not by line, so the two lists may place comments and empty lines
    // differently. Indices 1 and 2 are in neither list and come out as empty lines.
    const std::vector<std::string> jn = {"# enemies", "0 | ソル", "3 | 骨"},
                                   en_names = {"0 | Sol", "", "3 | Bones"};
    EXPECT_EQ(content::convert_translated_names({jn, "ja.txt"}, {en_names, "en.txt"}, 100),
              "Sol\r\n\r\n\r\nBones\r\n");
    // The English rows have three columns. The 5 of the bread and the 51 and -3 of the sword can
    // come from the Japanese rows alone.
    const std::vector<std::string> ji = {"0 | パン | おいしい | 0 | 5", "1 | - | | 0 | 0",
                                         "2 | 剣 | 強い | 51 | -3"},
                                   ei = {"# items", "0 | Bread | Tasty", "1 | - |",
                                         "2 | Sword | Strong"};
    EXPECT_EQ(content::convert_translated_items({ji, "ja.txt"}, {ei, "en.txt"}, 4),
              "Bread\r\nTasty\r\n0\r\n5\r\n\r\n\r\n0\r\n0\r\nSword\r\nStrong\r\n51\r\n-3\r\n"
              "\r\n\r\n0\r\n0\r\n");
    // A scene is pairs of lines, a command and its argument: "hai" with a background, a face with
    // a spoken text, an empty command with a further text, and "end" with an empty line.
    const std::vector<std::string> js = {"hai", "bg.bmp", "kao.bmp", "夜だ。",
                                         "",    "暗い。", "end",     ""},
                                   es = {"hai", "bg.bmp", "kao.bmp", "Night.",
                                         "",    "Dark.",  "end",     ""};
    EXPECT_EQ(content::convert_translated_story({js, "ja.txt"}, {es, "en.txt"}),
              "hai\r\nbg.bmp\r\nkao.bmp\r\nNight.\r\n\r\nDark.\r\nend\r\n\r\n");
}

TEST(BuilderTranslation, RowsThatDoNotPairAreRefused) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        // A plain function pointer, so one list of cases can drive all four converters. The
        // lambdas below convert to it because they capture nothing; one with a capture would not
        // compile here.
        std::string (*build)(const Lines&, const Lines&);
        Lines ja, tr;
        const char* error;
    };
    auto table = [](const Lines& j, const Lines& t) {
        return content::convert_translated_lines({j, "ja.txt"}, {t, "en.txt"});
    };
    auto names = [](const Lines& j, const Lines& t) {
        return content::convert_translated_names({j, "ja.txt"}, {t, "en.txt"}, 100);
    };
    auto items = [](const Lines& j, const Lines& t) {
        return content::convert_translated_items({j, "ja.txt"}, {t, "en.txt"}, 4);
    };
    auto story = [](const Lines& j, const Lines& t) {
        return content::convert_translated_story({j, "ja.txt"}, {t, "en.txt"});
    };
    // Two filled slots, so that a case can break one row and leave the other valid.
    const Lines bread = {"0 | パン | a | 0 | 5", "1 | 剣 | b | 51 | 0"};
    const Lines scene = {"hai", "bg.bmp", "kao.bmp", "夜だ。", "end", ""};
    const Case cases[] = {
        {"a line more",
         table,
         {"a"},
         {"a", "b"},
         "en.txt:2: has 2 lines where ja.txt has 1: a translation keeps every line in its place"},
        {"a line less",
         table,
         {"a", "b"},
         {"a"},
         "en.txt:2: has 1 lines where ja.txt has 2: a translation keeps every line in its place"},
        {"the roll's end moved",
         table,
         {"a", "end"},
         {"end", "a"},
         "en.txt:1: \"end\" stands where ja.txt has \"a\": an empty line and \"end\" stay as "
         "they are"},
        {"an empty line filled",
         table,
         {""},
         {"x"},
         "en.txt:1: \"x\" stands where ja.txt has \"\": an empty line and \"end\" stay as they "
         "are"},
        {"an enemy at another index",
         names,
         {"0 | a", "1 | b"},
         {"0 | A", "2 | B"},
         "en.txt:2: index 2 is not the next one of ja.txt, 1"},
        {"an enemy left out",
         names,
         {"0 | a", "1 | b"},
         {"0 | A"},
         "en.txt:1: index 1 of ja.txt is missing"},
        {"an enemy too many",
         names,
         {"0 | a"},
         {"0 | A", "1 | B"},
         "en.txt:2: index 1 is not in ja.txt"},
        {"an item with numbers",
         items,
         bread,
         {"0 | Bread | a | 0 | 5"},
         "en.txt:1: a line is: index | name | about"},
        {"two items of one name",
         items,
         bread,
         {"0 | Bread | a", "1 | Bread | b"},
         "en.txt:2: the name \"Bread\" is item 0's too: the item list finds an item by its "
         "name"},
        {"an empty slot that is none",
         items,
         bread,
         {"0 | - | a", "1 | Sword | b"},
         "en.txt:1: name \"-\" where ja.txt has \"パン\": \"-\" keeps an empty slot, and only "
         "there"},
        {"an item without a name",
         items,
         bread,
         {"0 | | a", "1 | Sword | b"},
         "en.txt:1: name \"\" where ja.txt has \"パン\": \"-\" keeps an empty slot, and only "
         "there"},
        {"another face",
         story,
         scene,
         {"hai", "bg.bmp", "kao2.bmp", "Night.", "end", ""},
         "en.txt:3: command \"kao2.bmp\" where ja.txt has \"kao.bmp\": only the spoken texts are "
         "translated"},
        {"another background",
         story,
         scene,
         {"hai", "bg2.bmp", "kao.bmp", "Night.", "end", ""},
         "en.txt:2: \"bg2.bmp\" after \"hai\" where ja.txt has \"bg.bmp\": only the spoken texts "
         "are translated"},
        {"a text left out",
         story,
         scene,
         {"hai", "bg.bmp", "kao.bmp", "", "end", ""},
         "en.txt:4: no text where ja.txt speaks"},
        {"a scene cut short",
         story,
         scene,
         {"hai", "bg.bmp", "kao.bmp", "Night."},
         "en.txt:5: has 4 lines where ja.txt has 6: a translation keeps every line in its place"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_of([&] { c.build(c.ja, c.tr); }), c.error) << c.name;
}

class BuilderArt : public ::testing::Test {
  protected:
    // The process id is part of the name, so test programs running at the same time do not write
    // into or delete each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sol_art_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    // Runs after a failed assertion too, so the next test of this process, which uses the same
    // path, starts with an empty folder.
    void TearDown() override { fs::remove_all(dir); }
    // Writes the source, then builds pictures and header into the same folder. The results are
    // read back through file(), not from the return value; a bad source leaves as a thrown
    // Failure. A second run in one test overwrites what the first one built.
    std::string run(const std::string& src) {
        content::write_file((dir / "src.txt").string(), src);
        content::build_art({(dir / "src.txt").string()}, dir.string(), (dir / "art.h").string(),
                           "");
        return "";
    }
    // Opens in binary so that no byte is translated. A file that is not there reads as an empty
    // string, with no error.
    std::string file(const std::string& n) {
        std::ifstream in(dir / n, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(BuilderArt, GridsBecomeBottomUpPaddedBmpsAndVariantsRecolour) {
    // Three ways to define a picture: a grid, a variant of an earlier one (doubled, red replaced
    // by blue, mirrored), and with "@" a grid for the window's header.
    run("palette\n. 000000\nr ff0000\nb 0000ff\n\n"
        "= pic\nr.\n.b\nbb\n\n"
        "= pic2 x2 : pic r=b flip\n"
        "@ built\nrb\n");
    std::string b = file("pic.bmp");
    ASSERT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(le32(b, 18), 2u);
    EXPECT_EQ(le32(b, 22), 3u);  // positive height: bottom row first
    EXPECT_EQ(le16(b, 28), 24u);
    EXPECT_EQ(le32(b, 2), 54u + 8 * 3);  // 2 pixels = 6 bytes, padded to 8
    // bottom row "bb" first, then ".b", then "r." (BGR bytes)
    EXPECT_EQ(b.substr(54, 8), std::string("\xFF\0\0\xFF\0\0\0\0", 8));
    // The length 8 is given because the bytes contain zeros; built from the bare literal, the
    // string would end at the first one. Blue is FF 00 00 in BGR order, and the last two bytes are
    // padding.
    EXPECT_EQ(b.substr(62, 8), std::string("\0\0\0\xFF\0\0\0\0", 8));
    EXPECT_EQ(b.substr(70, 8), std::string("\0\0\xFF\0\0\0\0\0", 8));
    std::string v = file("pic2.bmp");
    EXPECT_EQ(le32(v, 18), 4u);  // doubled
    EXPECT_EQ(le32(v, 22), 6u);
    // The variant's top row: "r." mirrored to ".r", recoloured to ".b", doubled; it is the
    // last row of the file.
    std::size_t top = 54 + std::size_t(12) * 5;
    // Four pixels take 12 bytes, already a multiple of four, so the rows have no padding. The
    // sixth row of the file starts at 54 + 60 = 114: two black pixels, then two blue ones.
    EXPECT_EQ(v.substr(top, 12), std::string("\0\0\0\0\0\0\xFF\0\0\xFF\0\0", 12));
    EXPECT_FALSE(fs::exists(dir / "built.bmp"));  // built into the window only
    std::string h = file("art.h");
    // two pixels, one byte each in a row padded to four, with their colours
    EXPECT_NE(h.find("{\"built\", 2, 1, 4, px_built, colours_built,"), std::string::npos);
    // The pixels are positions in the picture's own colour list, where red is 0 and blue 1; the
    // palette's unused black is not in it. The last two zeros are padding.
    EXPECT_NE(h.find("px_built[] = {\n    0,1,0,0,\n};"), std::string::npos);
    EXPECT_NE(h.find("0xFFFF0000,0xFF0000FF,"), std::string::npos);  // opaque, as Qt shows them
    // A picture defined with "=" goes to a BMP file and stays out of the header.
    EXPECT_EQ(h.find("\"pic\""), std::string::npos);
}

// Sources a fuzzer found: a line of blanks that are not spaces, and shapes far larger than
// their picture (which once walked every pixel of the shape). Each builds what a plain
// source of the same picture builds.
struct OddArt {
    // Also becomes the last part of the test's name, where googletest takes no spaces or
    // punctuation.
    const char* name;
    const char* source;
    const char* same_as;
};

// BuilderArt already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BuilderOddArt : public BuilderArt, public ::testing::WithParamInterface<OddArt> {};

TEST_P(BuilderOddArt, BuildsAsThePlainSource) {
    run(GetParam().source);
    // Must be read before the second run, which writes its own r.bmp over this one.
    const std::string odd = file("r.bmp");
    run(GetParam().same_as);
    EXPECT_EQ(odd, file("r.bmp"));
    // Two missing files would both read as empty and compare equal, so equality alone proves
    // nothing.
    EXPECT_FALSE(odd.empty());
}

// The huge disc covers all of the 4 x 4 picture, while the outline of the huge ring passes far
// outside it and leaves it black. The rectangle runs from -1000000000 to 1000000000, and the shade
// ends at x = 100000000. A radius of 2000000000 squared is 4e18, far beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderOddArt,
    ::testing::Values(
        OddArt{"VerticalTabLine", "\v\n* r 4 4\nfill 00ff00\nend\n", "* r 4 4\nfill 00ff00\nend\n"},
        OddArt{"VerticalTabCommand", "* r 4 4\nfill 00ff00\n\v\nend\n",
               "* r 4 4\nfill 00ff00\nend\n"},
        OddArt{"HugeDisc", "* r 4 4\nfill 000000\ndisc 2 2 2000000000 00ff00\nend\n",
               "* r 4 4\nfill 00ff00\nend\n"},
        OddArt{"HugeRing", "* r 4 4\nfill 000000\nring 2 2 1000000000 00ff00\nend\n",
               "* r 4 4\nfill 000000\nend\n"},
        OddArt{"HugeRect",
               "* r 4 4\nrect -1000000000 -1000000000 2000000000 2000000000 00ff00\nend\n",
               "* r 4 4\nfill 00ff00\nend\n"},
        OddArt{"HugeShade",
               "* r 4 4\nfill 000000\nshade -2000000000 0 2100000000 9 ffffff 100\nend\n",
               "* r 4 4\nfill ffffff\nend\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderArt, BadSourcesNameTheLine) {
    auto err = [&](const std::string& src) { return failure_of([&] { run(src); }); };
    // The builder is given the full path, so its failures begin with that path and not with
    // "src.txt".
    std::string f = (dir / "src.txt").string();
    EXPECT_EQ(err("palette\n. 000000\n\n= a\n..\n...\n"), f + ":6: grid rows differ in width");
    EXPECT_EQ(err("palette\n. 000000\n\n= a\n.x\n"), f + ":5: no palette colour 'x'");
    EXPECT_EQ(err("= a : nothing\n"), f + ":1: no picture nothing defined before");
    // The missing "end" has no line of its own, so the line that opens the recipe is named.
    EXPECT_EQ(err("* r 4 4\nfill 00ff00\n"), f + ":1: recipe r has no \"end\"");
    EXPECT_EQ(err("* r 4 4\nblur 3\nend\n"), f + ":2: unknown drawing command blur");
    EXPECT_EQ(err("* r 0 4\nstars 1 3 000000\nend\n"),
              f + ":1: a recipe's width is a whole number from 1 to 1024: 0");
    EXPECT_EQ(err("palette\n. 000000\n\n= a x0\n.\n"),
              f + ":4: an enlargement is a whole number from 1 to 32: 0");
    // a name the fuzzer found: it held NUL bytes, and the failure to write cg/ under it
    // named the output file, never the source line
    EXPECT_EQ(err(std::string("* a\0b 4 4\nfill 00ff00\nend\n", 26))
                  .rfind(f + ":1: a picture's name is a plain file name: ", 0),
              0u);
    // A name with a folder in it would place the picture outside the output folder.
    EXPECT_EQ(err("* ../up 4 4\nfill 00ff00\nend\n"),
              f + ":1: a picture's name is a plain file name: ../up");
    // Has no slash and still names a folder, so a check for separators alone would let it pass.
    EXPECT_EQ(err("* .. 4 4\nfill 00ff00\nend\n"),
              f + ":1: a picture's name is a plain file name: ..");
    // One character more than the 255 that common file systems allow for a name.
    const std::string long_name(256, 'a');  // the fuzzer's: no file system takes it
    EXPECT_EQ(err("* " + long_name + " 4 4\nfill 00ff00\nend\n"),
              f + ":1: a picture's name is a plain file name: " + long_name);
}
