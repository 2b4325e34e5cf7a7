/*
 * Writes each input as a line of a script around the call that runs it. begin() puts the line on
 * disk, the handler runs, answer() may rewrite that line while it does, and end() marks the input
 * as over. Timer ticks are counted in memory instead, and flush() turns the count into a line
 * before the next input's line. Without an open file the inputs go straight to the game and
 * nothing is recorded.
 */
#include "app/record.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/clicks.h"
#include "io/files.h"
#include "session/startup.h"

namespace sol {

// A raw line break would cut the command in two, so breaks become two visible characters. The text
// a"b becomes "a\"b", quotes included; other bytes pass unchanged.
std::string script_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Recorder::~Recorder() {
    if (!out_) return;
    flush();
    std::fclose(out_);
}

std::string Recorder::open(const std::filesystem::path& file) {
    if (file.empty()) return "記録するファイルの名前がありません";
    out_ = std::fopen(file.c_str(), "wbx");  // never over a file that is there already
    if (!out_) return file.string() + ": " + std::strerror(errno);
    file_ = file.string();
    return {};
}

// Needs an open file, as do write_line() and begin(); their callers check. The message comes once,
// however many later writes fail.
void Recorder::written() {
    if (std::fflush(out_) == 0 && !std::ferror(out_)) return;
    if (told_) return;
    // a full disk: the game goes on, and the player knows the recording ends here
    told_ = true;
    std::fprintf(stderr, "solberion: 記録を書けません。記録はここまでです: %s: %s\n", file_.c_str(),
                 errno_text(errno).c_str());
}

void Recorder::write_line(const std::string& line) {
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
}

void Recorder::started(const Game& g, std::uint64_t generator_state) {
    if (!out_) return;
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&now, &tm)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &tm);
    write_line("# A game of Solberion as played, recorded " + std::string(when) + ".");
    write_line("# Play it back with: solberion-replay THIS_FILE");
    write_line("start");
    // the hero as start-up read him, whatever save the playback starts from
    const Tmy& m = g.my;
    for (const TmyField& f : kTmyFields) {
        const std::string name(f.name);
        if (f.text) {
            write_line("set " + name + " " + script_text(m.*f.text));
            continue;
        }
        const i32* p = f.read(m);
        // Only the first f.saved elements are written. A field of size 3 with 2 saved gives
        // name[0] and name[1], while one of size 1 gives the bare name.
        for (int i = 0; i < f.saved; ++i)
            write_line("set " + name + (f.size > 1 ? "[" + std::to_string(i) + "]" : "") + " " +
                       std::to_string(p[i]));
    }
    write_line("seed " + std::to_string(generator_state));
    written();
}

void Recorder::flush() {
    if (!out_) return;
    // Forty ticks of Timer1 in a row become "tick Timer1 40". The run is cleared once written, so
    // a second flush does not repeat it.
    if (!ticking_.empty()) {
        write_line("tick " + ticking_ + " " + std::to_string(ticks_));
        ticking_.clear();
        ticks_ = 0;
    }
    written();
}

void Recorder::begin(std::string line) {
    flush();
    input_ = std::move(line);
    // Taken after flush(), so that it marks the start of this input's line and not of the ticks
    // before it. answer() cuts the file here.
    input_at_ = std::ftell(out_);
    answers_.clear();
    write_line(input_);
    written();  // on disk before the handler runs
}

void Recorder::end() {
    input_.clear();
    answers_.clear();
}

// Ignored when no input is running. After a yes and then a no, the file holds "answer yes no"
// followed by the input, since the second call replaces what the first one wrote.
void Recorder::answer(bool yes) {
    if (!out_ || input_.empty()) return;
    answers_.push_back(yes);
    // the answers go before the input that asked for them: its line is written anew
    std::string line = "answer";
    for (bool a : answers_) line += a ? " yes" : " no";
    std::fflush(out_);
    if (::ftruncate(::fileno(out_), input_at_) != 0) return;
    // Cutting the file does not move the stream's position. Without the seek the next write would
    // land past the new end and leave a gap of zero bytes.
    std::fseek(out_, input_at_, SEEK_SET);
    write_line(line);
    write_line(input_);
    written();
}

std::string_view Recorder::press(Game& g, std::string_view control) {
    if (!out_) return sol::press(g, control);
    const ControlRow* row = control_row(control);
    if (row && row->kind == Kind::timer) {
        if (ticking_ != control) {
            flush();
            ticking_ = std::string(control);
        }
        // Counted whether or not the gate then lets the tick run. Presses are likewise written
        // before the gate is asked, so refused ones are in the recording too.
        ++ticks_;
        return sol::press(g, control);
    }
    begin("press " + std::string(control));
    std::string_view why = sol::press(g, control);
    end();
    return why;
}

std::string_view Recorder::pick(Game& g, int row) {
    Control& list = g.w.list_l;
    if (out_) {
        const bool valid = row >= 0 && std::size_t(row) < list.rows.size();
        int same = 0;
        // sol::select() finds a row by its text and takes the last match, so text will do only
        // when it is unique. With rows A, B, B, picking the first writes select "A", but picking
        // row 1 has to set the index.
        if (valid)
            for (const std::string& r : list.rows) same += r == list.rows[std::size_t(row)];
        if (row == list.selected) {
            begin("press list_l");
        } else if (valid && same == 1) {
            begin("select " + script_text(list.rows[std::size_t(row)]));
        } else {
            // a row whose text another row shares, or no row at all
            begin("set list_l.selected " + std::to_string(row) + "\npress list_l");
        }
    }
    list.selected = row;
    std::string_view why = sol::press(g, "list_l");
    if (out_) end();
    return why;
}

std::string_view Recorder::close_story(Game& g) {
    if (!out_) return sol::close_story(g);
    begin("close story");
    std::string_view why = sol::close_story(g);
    end();
    return why;
}

bool Recorder::close(Game& g) {
    if (out_) begin("close");
    const bool closed = FormClose(g);
    if (out_) {
        end();
        written();
    }
    return closed;
}

}  // namespace sol
