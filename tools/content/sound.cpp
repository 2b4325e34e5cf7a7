// Sounds: small synthesis recipes from data/sounds/*.txt, written as 16-bit mono PCM WAVE.
//
//   rate HZ                      sample rate, 8000..96000 (22050 when not given)
//   gain G                       master gain (1 when not given)
//   tone AT WAVE F0 F1 DUR AMP [attack S] [decay PER_S] [vib HZ DEPTH]
//                                one voice starting AT seconds in: WAVE is sine, square,
//                                saw, tri or noise; the pitch glides from F0 to F1 Hz (for
//                                noise F0..F1 is the low-pass cut-off, 0 = none); the
//                                envelope rises over the attack and falls as exp(-decay t)
//   notes AT WAVE STEP AMP [attack S] [decay PER_S] NOTE...
//                                a run of notes, each STEP seconds: c4, f#5, bb3, r (rest);
//                                NOTE*K lasts K steps
// Every voice lies within the first 60 seconds.
// Voices are mixed; the result is scaled down if it would clip. '#' starts a comment.
#include "sound.h"

#include <cmath>
#include <map>

#include "common.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Voice {
    double at = 0, f0 = 440, f1 = 440, dur = 0.1, amp = 0.5;
    double attack = 0.002, decay = 0, vib_hz = 0, vib_depth = 0;
    std::string wave = "sine";
};

double num(const std::string& s, const std::string& f, int ln) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        fail(f, ln, "not a number: " + s);
    }
}

}  // namespace

// The frequency of a note name such as "a4" (440 Hz), "c#5", "bb3"; -1 for "r".
double note_hz(const std::string& n, const std::string& f, int ln) {
    if (n == "r") return -1;
    const int midi = pitch_number(n, f, ln);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string build_wav(const std::vector<std::string>& lines, const std::string& file) {
    int rate = 22050;
    double gain = 1;
    std::vector<Voice> voices;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int ln = int(i + 1);
        std::vector<std::string> w = split_ws(strip_note_comment(lines[i]));
        if (w.empty()) continue;
        auto opts = [&](Voice& v, std::size_t k, bool stop_at_notes) {
            for (; k < w.size(); ++k) {
                if (w[k] == "attack" && k + 1 < w.size())
                    v.attack = num(w[++k], file, ln);
                else if (w[k] == "decay" && k + 1 < w.size())
                    v.decay = num(w[++k], file, ln);
                else if (w[k] == "vib" && k + 2 < w.size()) {
                    v.vib_hz = num(w[++k], file, ln);
                    v.vib_depth = num(w[++k], file, ln);
                } else if (stop_at_notes)
                    return k;
                else
                    fail(file, ln, "unknown word " + w[k]);
            }
            return k;
        };
        // every voice sounds within the first minute
        auto check_span = [&](double at, double dur) {
            if (at < 0 || dur < 0 || at + dur > 60)
                fail(file, ln, "a sound lies within 0 and 60 seconds");
        };
        auto check_wave = [&](const std::string& wave) {
            for (const char* x : {"sine", "square", "saw", "tri", "noise"})
                if (wave == x) return;
            fail(file, ln, "unknown wave " + wave);
        };
        if (w[0] == "rate" && w.size() == 2) {
            rate = whole_number(w[1], 8000, 96000, "rate", file, ln);
        } else if (w[0] == "gain" && w.size() == 2) {
            gain = num(w[1], file, ln);
        } else if (w[0] == "tone") {
            if (w.size() < 7) fail(file, ln, "tone AT WAVE F0 F1 DUR AMP ...");
            Voice v;
            v.at = num(w[1], file, ln);
            v.wave = w[2];
            check_wave(v.wave);
            v.f0 = num(w[3], file, ln);
            v.f1 = num(w[4], file, ln);
            v.dur = num(w[5], file, ln);
            v.amp = num(w[6], file, ln);
            opts(v, 7, false);
            check_span(v.at, v.dur);
            voices.push_back(v);
        } else if (w[0] == "notes") {
            if (w.size() < 6) fail(file, ln, "notes AT WAVE STEP AMP NOTE...");
            Voice proto;
            double at = num(w[1], file, ln);
            proto.wave = w[2];
            check_wave(proto.wave);
            double step = num(w[3], file, ln);
            proto.amp = num(w[4], file, ln);
            std::size_t k = opts(proto, 5, true);
            for (; k < w.size(); ++k) {
                std::string n = w[k];
                double len = 1;
                std::size_t star = n.find('*');
                if (star != std::string::npos) {
                    len = num(n.substr(star + 1), file, ln);
                    n = n.substr(0, star);
                }
                check_span(at, step * len);
                double hz = note_hz(n, file, ln);
                if (hz > 0) {
                    Voice v = proto;
                    v.at = at;
                    v.f0 = v.f1 = hz;
                    v.dur = step * len;
                    voices.push_back(v);
                }
                at += step * len;
            }
        } else {
            fail(file, ln, "unknown line: " + w[0]);
        }
    }
    if (voices.empty()) fail(file, 1, "a sound needs at least one tone");
    double end = 0;
    for (const Voice& v : voices) end = std::max(end, v.at + v.dur);
    std::size_t n = std::size_t((end + 0.02) * rate);
    std::vector<double> mixbuf(n, 0.0);
    unsigned noise = 22222u;
    for (const Voice& v : voices) {
        std::size_t s0 = std::size_t(v.at * rate), len = std::size_t(v.dur * rate);
        double phase = 0, lp = 0;
        double release = std::min(0.012, v.dur / 4);
        for (std::size_t j = 0; j < len && s0 + j < n; ++j) {
            double t = double(j) / rate;
            double x = v.dur > 0 ? t / v.dur : 0;
            double f =
                (v.f0 > 0 && v.f1 > 0) ? v.f0 * std::pow(v.f1 / v.f0, x) : v.f0 + (v.f1 - v.f0) * x;
            double env = v.amp * std::exp(-v.decay * t);
            if (t < v.attack) env *= t / v.attack;
            if (v.dur - t < release) env *= (v.dur - t) / release;
            double s = 0;
            if (v.wave == "noise") {
                noise = noise * 1664525u + 1013904223u;
                double white = double(noise >> 8) / double(1u << 24) * 2 - 1;
                if (f > 0) {
                    double a = 1 - std::exp(-2 * kPi * f / rate);
                    lp += a * (white - lp);
                    s = lp * std::min(3.0, 1 + 2000.0 / std::max(f, 1.0) * 0.5);
                } else {
                    s = white;
                }
            } else {
                double fv = f * (1 + v.vib_depth * std::sin(2 * kPi * v.vib_hz * t));
                phase += fv / rate;
                phase -= std::floor(phase);
                if (v.wave == "sine")
                    s = std::sin(2 * kPi * phase);
                else if (v.wave == "square")
                    s = phase < 0.5 ? 0.7 : -0.7;
                else if (v.wave == "saw")
                    s = (2 * phase - 1) * 0.8;
                else
                    s = (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            }
            mixbuf[s0 + j] += s * env;
        }
    }
    double peak = 0;
    for (double s : mixbuf) peak = std::max(peak, std::abs(s * gain));
    double scale = gain * (peak > 0.95 ? 0.95 / peak : 1.0);
    std::string data;
    for (double s : mixbuf) {
        long v = std::lround(s * scale * 32767);
        v = std::max(-32768L, std::min(32767L, v));
        put16(data, unsigned(v) & 0xFFFF);
    }
    std::string b = "RIFF";
    put32(b, unsigned(36 + data.size()));
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, unsigned(rate));
    put32(b, unsigned(rate * 2));
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, unsigned(data.size()));
    return b + data;
}

}  // namespace content
