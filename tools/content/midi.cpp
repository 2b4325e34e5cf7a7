// Music: a readable note notation from data/music/*.txt compiled to a Standard MIDI File
// (format 1: a tempo track, then one track a voice).
//
//   tempo BPM                          quarter notes a minute, 4..1000
//   meter N                            N quarter-note beats a bar, 1..32 (4 when not given)
//   track NAME program P channel C [volume V] [pan N] [transpose T]
//       then the voice's tokens, on as many lines as wanted, up to the next "track":
//   c4:8  f#3:4.  bb2:2+8              a note with its length: 1 2 4 8 16 32, "." dotted,
//                                      "+" adds lengths; without ":" the last length holds
//   c4_e4_g4:2                         a chord
//   r:4                                a rest
//   kick snare hat ohat crash ride clap tomh toml tomm rim shaker n42
//                                      drum sounds (channel 10 voices: program is ignored)
//   v90                                velocity of the notes that follow, 1..127
//   ( ... )3                           play the enclosed tokens 3 times (1..99; ")" twice)
//   |                                  a bar line, for the eye only
// '#' starts a comment.
#include <algorithm>
#include <cctype>
#include <map>

#include "common.h"
#include "sound.h"

namespace content {

namespace {

// Also written to the header as the time division. 480 keeps the lengths of the notation whole: a
// whole note is 1920 ticks, a 32nd is 60 and a dotted 32nd is 90.
constexpr int kPpq = 480;

struct Ev {
    long tick;
    // Negative values put the setup first at tick 0: -3 for the track name, -2 for program, volume
    // and pan. Note-offs use 0 and note-ons 1, so a repeated key is released before it is struck
    // again.
    int order;  // note-offs before note-ons at the same tick
    std::string bytes;
};

// Drum names are looked up first, then "n42" gives key 42 directly, and the rest are pitch names.
// The result is not range-checked here; play does that after adding the transposition.
int note_number(const std::string& n, const std::string& f, int ln) {
    static const std::map<std::string, int> drums = {
        {"kick", 36},   {"snare", 38}, {"rim", 37},  {"clap", 39},    {"hat", 42},  {"phat", 44},
        {"ohat", 46},   {"crash", 49}, {"ride", 51}, {"tomh", 50},    {"tomm", 47}, {"toml", 45},
        {"shaker", 70}, {"tamb", 54},  {"bell", 53}, {"triangle", 81}};
    auto d = drums.find(n);
    if (d != drums.end()) return d->second;
    if (n.size() > 1 && n[0] == 'n') {
        int key = 0;
        if (!parse_int(n.substr(1), key)) fail(f, ln, "not a note: " + n);
        return key;
    }
    return pitch_number(n, f, ln);
}

// Sums the parts between plus signs, each with its own dot: "2+8" is 960 + 240 = 1200 ticks, and
// "4.+16" is 720 + 120 = 840.
long length_ticks(const std::string& s, const std::string& f, int ln) {
    long total = 0;
    std::size_t p = 0;
    while (p <= s.size()) {
        std::size_t q = s.find('+', p);
        std::string part = s.substr(p, q == std::string::npos ? std::string::npos : q - p);
        bool dotted = !part.empty() && part.back() == '.';
        if (dotted) part.pop_back();
        int den = 0;
        if (!parse_int(part, den)) fail(f, ln, "not a length: " + s);
        if (den != 1 && den != 2 && den != 4 && den != 8 && den != 16 && den != 32)
            fail(f, ln, "a length is 1, 2, 4, 8, 16 or 32: " + s);
        long t = kPpq * 4 / den;
        total += dotted ? t * 3 / 2 : t;
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return total;
}

// A word of a voice with its source line: notes are compiled after the whole file is read, and
// errors must still name the line.
struct Token {
    std::string text;
    int line;
};

struct Track {
    std::string name;
    int program = 0, channel = 0, volume = 100, pan = 64, transpose = 0;
    std::vector<Token> tokens;
};

// Appends v as a MIDI variable-length quantity: seven bits a byte, highest group first, bit 7 set
// on all but the last. The groups are gathered from the low end and written backwards: 480 gives
// 0x60, then 0x83, and is stored as 83 60.
void vlq(std::string& b, unsigned long v) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
    while (n) b += char(buf[--n]);
}

std::string chunk(const std::string& events) {
    std::string b = "MTrk";
    put32be(b, unsigned(events.size()));
    return b + events;
}

// Sorts evs in place and writes each event after its distance from the one before. The
// end-of-track event stands at end rather than at the last note-off, so closing rests count
// towards the track's length.
std::string serialise(std::vector<Ev>& evs, long end) {
    // Stable, so that events with equal tick and order, such as the notes of a chord, stay in the
    // order they were added.
    std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string b;
    long now = 0;
    for (const Ev& e : evs) {
        vlq(b, static_cast<unsigned long>(e.tick - now));
        now = e.tick;
        b += e.bytes;
    }
    vlq(b, static_cast<unsigned long>(std::max(0L, end - now)));
    b += "\xFF\x2F";
    b += '\0';
    return b;
}

// Plays tokens [from, to) and returns where the cursor stands.
struct Player {
    const std::string& file;
    Track& tr;
    std::vector<Ev>& evs;
    // The length and velocity in force carry over from token to token, through repeats too: in "(
    // c4 d4:8 )2" at the start of a voice, the first c4 is a quarter note, but in the second pass
    // it takes the eighth left by d4.
    long tick = 0, len = kPpq;
    int vel = 90;
    bool drums() const { return tr.channel == 9; }

    // Finds the partner of the "(" at index open. The count includes that opening token, so it
    // returns to 0 at the matching closer, past any nested pairs.
    std::size_t close_of(std::size_t open) {
        int depth = 0;
        for (std::size_t k = open; k < tr.tokens.size(); ++k) {
            const std::string& t = tr.tokens[k].text;
            if (t == "(")
                ++depth;
            else if (t[0] == ')' && --depth == 0)
                return k;
        }
        fail(file, tr.tokens[open].line, "\"(\" without \")\"");
    }

    void play(std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            const Token& tk = tr.tokens[k];
            const std::string& t = tk.text;
            if (t == "|") continue;
            if (t == "(") {
                std::size_t c = close_of(k);
                std::string times = tr.tokens[c].text.substr(1);
                const int n = times.empty() ? 2
                                            : whole_number(times, 1, 99, "a repeat count", file,
                                                           tr.tokens[c].line);
                // The passes go through this same method, so nested repeats multiply: "( ( c4 )3
                // )2" sounds c4 six times.
                for (int i = 0; i < n; ++i) play(k + 1, c);
                // Resume at the closer, and the loop steps past it. A ")" met by the check below
                // therefore has no opener.
                k = c;
                continue;
            }
            if (t[0] == ')') fail(file, tk.line, "\")\" without \"(\"");
            if (t[0] == 'v' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1]))) {
                vel = whole_number(t.substr(1), 1, 127, "a velocity", file, tk.line);
                continue;
            }
            std::string body = t;
            std::size_t colon = t.find(':');
            if (colon != std::string::npos) {
                // Set before the notes are made, so it holds for this token and the following
                // ones; a rest such as "r:2" changes it as well.
                len = length_ticks(t.substr(colon + 1), file, tk.line);
                body = t.substr(0, colon);
            }
            if (body != "r") {
                std::size_t p = 0;
                while (true) {
                    std::size_t q = body.find('_', p);
                    std::string n =
                        body.substr(p, q == std::string::npos ? std::string::npos : q - p);
                    // A drum key selects an instrument, so transposing it would change the sound
                    // and not the pitch.
                    int note = note_number(n, file, tk.line) + (drums() ? 0 : tr.transpose);
                    if (note < 0 || note > 127) fail(file, tk.line, "note out of range: " + n);
                    // Pitched notes sound for 15/16 of their length, 450 of 480 ticks for a
                    // quarter, which leaves a gap before the next. Drums are released after at
                    // most 120 ticks; for "kick:16" that is the very tick of the next hit, where
                    // Ev::order decides which goes first.
                    long gate =
                        drums() ? std::min(len, long(kPpq / 4)) : std::max(1L, len * 15 / 16);
                    std::string on, off;
                    on += char(0x90 | tr.channel);
                    on += char(note);
                    on += char(vel);
                    off += char(0x80 | tr.channel);
                    off += char(note);
                    off += char(64);
                    evs.push_back({tick, 1, on});
                    evs.push_back({tick + gate, 0, off});
                    if (q == std::string::npos) break;
                    p = q + 1;
                }
            }
            // Moves once per token, after the loop over the names, so the notes of a chord share
            // one start tick.
            tick += len;
        }
    }
};

}  // namespace

std::string build_midi(const std::vector<std::string>& lines, const std::string& file) {
    int tempo = 120, meter = 4;
    std::vector<Track> tracks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int ln = int(i + 1);
        std::vector<std::string> w = split_ws(strip_note_comment(lines[i]));
        if (w.empty()) continue;
        if (w[0] == "tempo" && w.size() == 2) {
            tempo = whole_number(w[1], 4, 1000, "tempo", file, ln);
        } else if (w[0] == "meter" && w.size() == 2) {
            meter = whole_number(w[1], 1, 32, "meter", file, ln);
        } else if (w[0] == "track") {
            if (w.size() < 2) fail(file, ln, "a track needs a name");
            Track t;
            t.name = w[1];
            for (std::size_t k = 2; k + 1 < w.size(); k += 2) {
                int v = 0;
                if (!parse_int(w[k + 1], v)) fail(file, ln, "not a number: " + w[k + 1]);
                if (w[k] == "program")
                    t.program = v;
                else if (w[k] == "channel")
                    t.channel = v;
                else if (w[k] == "volume")
                    t.volume = v;
                else if (w[k] == "pan")
                    t.pan = v;
                else if (w[k] == "transpose")
                    t.transpose = v;
                else
                    fail(file, ln, "unknown track setting " + w[k]);
            }
            if ((w.size() - 2) % 2) fail(file, ln, "track settings come in pairs");
            if (t.channel < 0 || t.channel > 15) fail(file, ln, "channel is 0..15 (9 for drums)");
            tracks.push_back(t);
        } else {
            if (tracks.empty()) fail(file, ln, "notes before the first track");
            for (const std::string& x : w) tracks.back().tokens.push_back({x, ln});
        }
    }
    if (tracks.empty()) fail(file, 1, "a tune needs a track");
    std::vector<std::string> bodies;
    // The longest voice sets the end of the conductor track. That track is written first, so the
    // voices are compiled into bodies before any output.
    long end = 0;
    for (Track& t : tracks) {
        std::vector<Ev> evs;
        std::string meta = "\xFF\x03";
        meta += char(t.name.size());
        meta += t.name;
        evs.push_back({0, -3, meta});
        if (t.channel != 9)
            evs.push_back({0, -2, std::string{char(0xC0 | t.channel), char(t.program & 0x7F)}});
        evs.push_back({0, -2, std::string{char(0xB0 | t.channel), char(7), char(t.volume & 0x7F)}});
        evs.push_back({0, -2, std::string{char(0xB0 | t.channel), char(10), char(t.pan & 0x7F)}});
        Player p{file, t, evs};
        p.play(0, t.tokens.size());
        end = std::max(end, p.tick);
        bodies.push_back(serialise(evs, p.tick));
    }
    // Conductor track: the tempo and a 4/4 metre.
    std::vector<Ev> cond;
    // Microseconds per quarter note, stored in three bytes: tempo 120 gives 500000, or 07 A1 20.
    // The lowest tempo, 4, gives 15000000, which still fits below 2^24.
    unsigned us = unsigned(60000000 / tempo);
    std::string tm = "\xFF\x51\x03";
    tm += char((us >> 16) & 0xFF);
    tm += char((us >> 8) & 0xFF);
    tm += char(us & 0xFF);
    cond.push_back({0, 0, tm});
    std::string ts("\xFF\x58\x04", 3);
    ts += char(meter);
    ts += std::string("\x02\x18\x08", 3);
    cond.push_back({0, 0, ts});
    std::string out = "MThd";
    put32be(out, 6);
    put16be(out, 1);
    put16be(out, unsigned(tracks.size() + 1));
    put16be(out, kPpq);
    out += chunk(serialise(cond, end));
    for (const std::string& b : bodies) out += chunk(b);
    return out;
}

}  // namespace content
