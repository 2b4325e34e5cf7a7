#include "replay.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/clicks.h"
#include "core/headless.h"
#include "io/reader.h"
#include "screen/display.h"
#include "session/language.h"
#include "session/save.h"
#include "session/startup.h"

namespace sol {
namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// #RRGGBB standing alone at i: a colour value; any other # begins a comment.
bool is_colour_at(const std::string& line, std::size_t i) {
    if (i + 7 > line.size()) return false;
    for (std::size_t k = i + 1; k < i + 7; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(line[k]))) return false;
    return i + 7 == line.size() || line[i + 7] == ' ' || line[i + 7] == '\t' || line[i + 7] == '\r';
}

std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && !(!out.empty() && is_colour_at(line, i))) {
            break;  // a comment
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    t.text += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw ScriptError("unterminated text");
            out.push_back(std::move(t));
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
            out.push_back(std::move(t));
        }
    }
    return out;
}

// A game value the script can read and set.
// A plain i32 or text is a value the game works out (list_l.count) or a fixed fact of a
// control (Button13.hint): it can be read, not set.
using Ref = std::variant<i32*, std::string*, bool*, Color*, i32, std::string>;  // int is i32

// "land[27]" -> ("land", 27); "name" -> ("name", -1)
std::pair<std::string, long> split_index(const std::string& name) {
    auto open = name.find('[');
    if (open == std::string::npos || name.back() != ']') return {name, -1};
    try {
        return {name.substr(0, open), std::stol(name.substr(open + 1, name.size() - open - 2))};
    } catch (const std::exception&) {
        throw ScriptError("bad index in " + name);
    }
}

template <class A>
auto* at(A& arr, long i, const std::string& name) {
    if (i < 0 || i >= long(arr.size())) throw ScriptError("index out of range: " + name);
    return &arr[std::size_t(i)];
}

std::optional<Ref> game_field(Game& g, const std::string& full) {
    Tmy& m = g.my;
    Transient& t = g.t;
    auto [name, idx] = split_index(full);
    for (const TmyField& f : kTmyFields) {
        if (name != f.name || (idx >= 0) != (f.size > 1)) continue;
        if (f.text) return Ref(&(m.*f.text));
        if (idx >= f.size) throw ScriptError("index out of range: " + full);
        return Ref(f.first(m) + (idx >= 0 ? idx : 0));
    }
    if (idx >= 0) return std::nullopt;
    for (const TransientField& f : kTransientFields)
        if (name == f.name) return std::visit([&t](auto p) { return Ref(&(t.*p)); }, f.member);
    if (name == "window.width") return Ref(&g.w.width);
    if (name == "window.height") return Ref(&g.w.height);
    if (name == "window.visible") return &g.w.visible;
    if (name == "story.window.visible") return &g.w.story.visible;
    if (name == "story.window.caption") return &g.w.story.caption;
    if (name == "story.window.width") return Ref(&g.w.story.width);
    if (name == "story.window.height") return Ref(&g.w.story.height);
    if (name == "story_line") return Ref(&g.scene.story_line);
    if (name == "staff_tick") return Ref(&g.scene.staff_tick);
    return std::nullopt;
}

std::optional<Ref> table_entry(Game& g, const std::string& full) {
    // item_table[3].kind
    std::string base = full, member;
    auto dot = full.find("].");
    if (dot != std::string::npos) {
        base = full.substr(0, dot + 1);
        member = full.substr(dot + 2);
    }
    auto [name, idx] = split_index(base);
    if (idx < 0) return std::nullopt;
    Tables& tb = g.tables;
    if (name == "item_table") {
        TItem* it = at(tb.item_table, idx, full);
        if (member == "name") return &it->name;
        if (member == "about") return &it->about;
        if (member == "kind") return Ref(&it->kind);
        if (member == "value") return Ref(&it->value);
        throw ScriptError("item_table has no member " + member);
    }
    if (!member.empty()) return std::nullopt;
    for (const TextTableName& t : kTextTables)
        if (name == t.name) return Ref(at(tb.*t.table, idx, full));
    return std::nullopt;
}

std::optional<Ref> control_prop(Game& g, const std::string& full) {
    auto dot = full.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    Control* c = g.w.find(full.substr(0, dot));
    if (!c) return std::nullopt;
    std::string p = full.substr(dot + 1);
    if (p == "visible") return &c->visible;
    if (p == "enabled") return &c->enabled;
    if (p == "caption") return &c->caption;
    if (p == "color") return &c->color;
    if (p == "bgcolor") return &c->bgcolor;
    if (p == "left") return Ref(&c->left);
    if (p == "top") return Ref(&c->top);
    if (p == "width") return Ref(&c->width);
    if (p == "height") return Ref(&c->height);
    if (p == "selected") return Ref(&c->selected);
    if (p == "progress") return Ref(&c->progress);
    if (p == "max") return Ref(&c->max_value);
    if (p == "count") return Ref(i32(c->rows.size()));
    if (p == "hint") return Ref(std::string(control_row(full.substr(0, dot))->hint));
    auto [rows, k] = split_index(p);
    if (rows == "items" && k >= 0) return Ref(at(c->rows, k, full));
    throw ScriptError("controls have no property " + p);
}

Ref lookup(Game& g, const std::string& name) {
    if (auto r = game_field(g, name)) return *r;
    if (auto r = table_entry(g, name)) return *r;
    if (auto r = control_prop(g, name)) return *r;
    throw ScriptError("unknown name " + name);
}

std::string colour_text(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
    return buf;
}

// A text as a script writes it: in double quotes, a quote inside as \" and a backslash
// as \\, a line break as \r.
std::string value_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return transcript_text(out) + "\"";
}

std::string show(const Ref& r) {
    if (auto p = std::get_if<i32*>(&r)) return std::to_string(**p);
    if (auto p = std::get_if<i32>(&r)) return std::to_string(*p);
    if (auto p = std::get_if<bool*>(&r)) return **p ? "1" : "0";
    if (auto p = std::get_if<Color*>(&r)) return colour_text(**p);
    if (auto p = std::get_if<std::string>(&r)) return value_text(*p);
    return value_text(*std::get<std::string*>(r));
}

i32 number_of(const Token& t) {
    i32 v;
    if (t.quoted || !parse_i32(t.text, v)) throw ScriptError("not a number: " + t.text);
    return v;
}

// The value a token gives a reference, in the reference's own display form.
std::string normalise(const Ref& r, const Token& t) {
    if (std::holds_alternative<std::string*>(r) || std::holds_alternative<std::string>(r)) {
        if (!t.quoted) throw ScriptError("a text value must be quoted: " + t.text);
        return value_text(t.text);
    }
    if (std::holds_alternative<Color*>(r)) {
        if (t.text.size() != 7 || t.text[0] != '#') throw ScriptError("not a colour: " + t.text);
        return "#" + [&] {
            std::string s = t.text.substr(1);
            for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
            return s;
        }();
    }
    if (std::holds_alternative<bool*>(r)) {
        i32 v = number_of(t);
        if (v != 0 && v != 1) throw ScriptError("not 0 or 1: " + t.text);
        return v ? "1" : "0";
    }
    return std::to_string(number_of(t));
}

void assign(const Ref& r, const Token& t) {
    if (auto p = std::get_if<std::string*>(&r)) {
        if (!t.quoted) throw ScriptError("a text value must be quoted: " + t.text);
        **p = t.text;
    } else if (auto p = std::get_if<Color*>(&r)) {
        normalise(r, t);
        **p = static_cast<Color>(std::stoul(t.text.substr(1), nullptr, 16));
    } else if (auto p = std::get_if<bool*>(&r)) {
        **p = normalise(r, t) == "1";
    } else if (std::holds_alternative<i32>(r) || std::holds_alternative<std::string>(r)) {
        throw ScriptError("this value can be read, not set");
    } else {
        *std::get<i32*>(r) = number_of(t);
    }
}

class Replay {
  public:
    Replay(const ReplayOptions& opt, std::ostream& out) : opt_(opt), out_(out), rng_(opt.seed) {}

    // false when the script ends here
    bool run(const std::vector<Token>& cmd, int& status);

  private:
    Game& game() {
        if (!game_) throw ScriptError("the game has not started: `start` first");
        return *game_;
    }
    void emit(std::string_view line) { out_ << line << '\n'; }
    bool do_press(const std::string& control);  // false when refused

    const ReplayOptions& opt_;
    std::ostream& out_;
    ScriptedRandom rng_;
    HeadlessScreen screen_;
    NullAudio audio_;
    std::unique_ptr<Game> game_;
    bool closed_ = false;
};

bool Replay::do_press(const std::string& control) {
    Game& g = game();
    std::string_view why = press(g, control);
    if (!why.empty()) emit("refused " + control + " " + std::string(why));
    return why.empty();
}

bool Replay::run(const std::vector<Token>& cmd, int& status) {
    const std::string& c = cmd[0].text;
    auto need = [&](std::size_t n) {
        if (cmd.size() < n + 1)
            throw ScriptError("`" + c + "` needs " + std::to_string(n) + " argument(s)");
    };
    if (closed_ && c != "expect" && c != "print") throw ScriptError("the game has closed");
    if (c == "start") {
        if (game_) throw ScriptError("the game has already started");
        game_ = std::make_unique<Game>(rng_, screen_, audio_, opt_.root);
        game_->slot.folder = opt_.saves;
        game_->trace.write = [this](std::string_view l) { emit(l); };
        if (opt_.english) {
            const std::string why = set_language(*game_, Lang::en);
            if (!why.empty()) throw ScriptError(why);
        }
        FormCreate(*game_);
        if (game_->startup_failed) {
            emit("stopped start-up");
            status = 3;
            return false;
        }
        if (game_->quit_at_start) {  // the save cannot be written, and the answer was to quit
            emit("closed");
            closed_ = true;
        }
    } else if (c == "newgame") {
        need(1);
        if (cmd[1].text != "yes" && cmd[1].text != "no") throw ScriptError("newgame yes|no");
        screen_.answers.push_front(cmd[1].text == "yes");
        // the answer is NEW GAME's own: a refused press leaves it to no later question
        if (!do_press("BitBtn3")) screen_.answers.pop_front();
    } else if (c == "continue") {
        do_press("BitBtn2");
    } else if (c == "set") {
        need(2);
        for (const TmyField& f : kTmyFields)
            if (f.text && cmd[1].text == f.name) {
                // a hero the save would bring back otherwise, or not at all
                const std::string why = name_unsaveable(cmd[2].text);
                if (!why.empty())
                    throw ScriptError(cmd[1].text + " cannot hold " + why +
                                      ": the save could not carry it back");
            }
        assign(lookup(game(), cmd[1].text), cmd[2]);
    } else if (c == "seed") {
        need(1);
        const std::optional<std::uint64_t> v = parse_seed(cmd[1].text);
        if (cmd[1].quoted || !v) throw ScriptError("not a seed: " + cmd[1].text);
        rng_.seed(*v);
    } else if (c == "draw") {
        need(1);
        for (std::size_t i = 1; i < cmd.size(); ++i) rng_.script(number_of(cmd[i]));
    } else if (c == "answer") {
        need(1);
        for (std::size_t i = 1; i < cmd.size(); ++i) {
            if (cmd[i].text != "yes" && cmd[i].text != "no") throw ScriptError("answer yes|no ...");
            screen_.answers.push_back(cmd[i].text == "yes");
        }
    } else if (c == "press") {
        need(1);
        do_press(cmd[1].text);
    } else if (c == "select") {
        need(1);
        std::string_view why = select(game(), cmd[1].text);
        if (why == "no row") {
            emit("refused list_l no row \"" + transcript_text(cmd[1].text) + "\"");
        } else if (!why.empty()) {
            emit("refused list_l " + std::string(why));
        }
    } else if (c == "tick") {
        std::string timer = "Timer1";
        long n = 1;
        for (std::size_t i = 1; i < cmd.size(); ++i) {
            i32 v;
            if (!cmd[i].quoted && parse_i32(cmd[i].text, v)) {
                n = v;
            } else {
                timer = cmd[i].text;
            }
        }
        Game& g = game();
        const ControlRow* row = control_row(timer);
        if (!row || row->kind != Kind::timer || !click_handler(timer))
            throw ScriptError("no timer " + timer);
        // a timer that is switched off runs no more ticks
        for (long i = 0; i < n; ++i)
            if (!press(g, timer).empty()) break;
    } else if (c == "close") {
        Game& g = game();
        if (cmd.size() > 1) {
            // only the story window is named: a typo never closes the main window
            if (cmd[1].text != "story" || cmd[1].quoted || cmd.size() > 2)
                throw ScriptError("`close` or `close story`");
            std::string_view why = close_story(g);
            if (!why.empty()) emit("refused story " + std::string(why));
        } else if (FormClose(g)) {
            FormDestroy(g);
            emit("closed");
            closed_ = true;
        }
    } else if (c == "expect") {
        need(2);
        Ref r = lookup(game(), cmd[1].text);
        std::string have = show(r), want = normalise(r, cmd[2]);
        if (have != want) {
            emit("expect failed: " + cmd[1].text + " is " + have + ", expected " + want);
            status = 1;
            return false;
        }
    } else if (c == "print") {
        need(1);
        for (std::size_t i = 1; i < cmd.size(); ++i)
            emit("print " + cmd[i].text + " " + show(lookup(game(), cmd[i].text)));
    } else {
        throw ScriptError("unknown command " + c);
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> parse_seed(std::string_view text) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

int run_replay(std::istream& script, const ReplayOptions& opt, std::ostream& out) {
    Replay replay(opt, out);
    std::string line;
    int number = 0, status = 0;
    while (std::getline(script, line)) {
        ++number;
        // a script saved by an editor that marks its files as UTF-8
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        try {
            std::vector<Token> cmd = tokenize(line);
            if (cmd.empty()) continue;
            if (!replay.run(cmd, status)) break;
        } catch (const ScriptError& e) {
            out << "script error at line " << number << ": " << e.what() << '\n';
            return 2;
        }
    }
    out.flush();
    return status;
}

}  // namespace sol
