// Writes the manual page solberion(6) from its template, with the list of the keys that press
// the buttons in place of the template's line `.\" <keys>`: read from the control table, the
// one place the keys are defined, so the page never names a key the game does not take.
// With --readme it checks the players' key table of README against the control table instead.
//   solberion-manpage TEMPLATE OUT
//   solberion-manpage --readme README.md
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/window.h"

namespace {

constexpr std::string_view kMarker = ".\\\" <keys>";

// Where a key works: the outermost box of its button ("" for the main window outside any box,
// "story" for the story window), in the order the page lists them.
struct Where {
    std::string_view box;
    const char* title;
};
constexpr Where kWhere[] = {
    {"start_box", "The title"},           {"", "On the road and in battle"},
    {"yes_box", "An offer's yes/no box"}, {"list_box", "The item box"},
    {"job_box", "The rebirth box"},       {"story", "The story window"},
};

// What the page calls a control with keys whose caption the game sets as it plays, or that
// has none (the item list).
struct Named {
    std::string_view name;
    const char* what;
};
constexpr Named kUncaptioned[] = {
    {"ken_b", "the sword"},
    {"tochi_b", "the land button (its caption says what it does on this plot)"},
    {"magic_b", "the healing spell"},
    {"list_l", "the item list: moves its pick"},
};

// The text as roff shows it: backslashes and minus signs escaped, never read as a request.
std::string roff(std::string_view s) {
    std::string out;
    if (!s.empty() && (s.front() == '.' || s.front() == '\'')) out += "\\&";
    for (const char c : s) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

// "Space Return C" as the tooltips write it: "Space, Enter, C".
std::string key_list(std::string_view keys) {
    std::string out;
    while (!keys.empty()) {
        const std::size_t sp = keys.find(' ');
        std::string_view k = keys.substr(0, sp);
        if (!out.empty()) out += ", ";
        out += k == "Return" ? "Enter" : std::string(k);
        if (sp == std::string_view::npos) break;
        keys.remove_prefix(sp + 1);
    }
    return out;
}

const sol::ControlRow* outermost(const sol::ControlRow& r) {
    const sol::ControlRow* box = nullptr;
    for (const char* p = r.parent; p;) {
        box = sol::control_row(p);
        if (!box) return nullptr;
        p = box->parent;
    }
    return box;
}

std::string_view where_of(const sol::ControlRow& r) {
    if (r.form == sol::Form::story) return "story";
    const sol::ControlRow* box = outermost(r);
    return box ? std::string_view(box->name) : std::string_view();
}

// The button as the page names it: its caption, after the caption of the group it lies in
// when that is not its outermost box ("上級職: アーサー"). Empty when the page has no name.
std::string what_of(const sol::ControlRow& r) {
    std::string what = r.caption;
    if (what.empty()) {
        for (const Named& n : kUncaptioned)
            if (n.name == r.name) what = n.what;
        if (what.empty()) return what;
    }
    const sol::ControlRow* group = r.parent ? sol::control_row(r.parent) : nullptr;
    if (group && group->parent && *group->caption) what = std::string(group->caption) + ": " + what;
    return what;
}

bool write_keys(std::ostream& out) {
    bool ok = true;
    for (const sol::ControlRow& r : sol::kControls) {
        if (!*r.keys) continue;
        bool known = false;
        for (const Where& w : kWhere) known = known || w.box == where_of(r);
        if (!known) {
            std::cerr << "solberion-manpage: the page has no heading for the box of " << r.name
                      << "\n";
            ok = false;
        }
        if (what_of(r).empty()) {
            std::cerr << "solberion-manpage: " << r.name
                      << " has no caption: give it a name in kUncaptioned\n";
            ok = false;
        }
    }
    for (const Where& w : kWhere) {
        bool heading = false;
        for (const sol::ControlRow& r : sol::kControls) {
            if (!*r.keys || where_of(r) != w.box) continue;
            if (!heading) out << ".SS \"" << w.title << "\"\n.PD 0\n";
            heading = true;
            std::string keys = key_list(r.keys);
            // a spare key presses the button only while the one that owns the key is away
            if (*r.spare_keys) keys += (keys.empty() ? "" : ", ") + key_list(r.spare_keys);
            out << ".TP\n.B \"" << roff(keys) << "\"\n" << roff(what_of(r)) << "\n";
        }
        if (heading) out << ".PD\n";
    }
    return ok;
}

std::vector<std::string> words(std::string_view s, std::string_view separators) {
    std::vector<std::string> out;
    while (!s.empty()) {
        const std::size_t at = s.find_first_of(separators);
        if (at != 0) out.emplace_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return out;
}

std::string trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// The keys a README cell lists ("Space, Enter, C", "Q W E R", "1 … 7"), named as the control
// table names them.
std::vector<std::string> readme_keys(std::string_view cell) {
    std::vector<std::string> keys;
    const std::vector<std::string> ws = words(cell, " ,");
    for (std::size_t i = 0; i < ws.size(); ++i) {
        if (ws[i] == "…" && !keys.empty() && i + 1 < ws.size() && keys.back().size() == 1 &&
            ws[i + 1].size() == 1) {
            for (char c = char(keys.back()[0] + 1); c < ws[i + 1][0]; ++c) keys.emplace_back(1, c);
        } else if (ws[i] != "…") {
            keys.push_back(ws[i] == "Enter" ? "Return" : ws[i]);
        }
    }
    return keys;
}

// README's table under "## Keys" (| where | key | button |) says what the control table says:
// a row that names a control (`go_b`) gives exactly its keys, and every key of every button
// is in a row that names the button or, for the job buttons, in a row of keys that names none.
bool check_readme(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "solberion-manpage: cannot read " << path << "\n";
        return false;
    }
    bool ok = true;
    bool in_keys = false;
    std::vector<std::string> named, unnamed_keys;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) in_keys = line == "## Keys";
        if (!in_keys || !line.starts_with("| ")) continue;
        const std::vector<std::string> cells = words(line, "|");
        if (cells.size() != 3 || trimmed(cells[1]) == "key" || cells[1].starts_with("-")) continue;
        const std::string& button = cells[2];
        const std::size_t a = button.find('`');
        const std::vector<std::string> keys = readme_keys(trimmed(cells[1]));
        if (a == std::string::npos) {
            unnamed_keys.insert(unnamed_keys.end(), keys.begin(), keys.end());
            continue;
        }
        const std::string name = button.substr(a + 1, button.find_first_of("`, ", a + 1) - a - 1);
        const sol::ControlRow* r = sol::control_row(name);
        if (!r) {
            std::cerr << path << ": the key table names " << name << ", which is no control\n";
            ok = false;
            continue;
        }
        named.push_back(name);
        std::vector<std::string> want = words(r->keys, " ");
        for (const std::string& k : words(r->spare_keys, " ")) want.push_back(k);
        std::vector<std::string> have = keys;
        std::ranges::sort(want);
        std::ranges::sort(have);
        if (want != have) {
            std::cerr << path << ": the key table gives " << name << " the keys \""
                      << trimmed(cells[1]) << "\", the game \"" << r->keys << "\"\n";
            ok = false;
        }
    }
    for (const sol::ControlRow& r : sol::kControls) {
        if (!*r.keys || std::ranges::find(named, r.name) != named.end()) continue;
        for (const std::string& k : words(r.keys, " ")) {
            if (std::ranges::find(unnamed_keys, k) == unnamed_keys.end()) {
                std::cerr << path << ": the key table has no row for " << r.name << " ("
                          << r.caption << ") and its key " << k << "\n";
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--readme") return check_readme(argv[2]) ? 0 : 1;
    if (argc != 3) {
        std::cerr << "usage: solberion-manpage TEMPLATE OUT\n"
                     "       solberion-manpage --readme README.md\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "solberion-manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream page;
    int markers = 0;
    bool ok = true;
    for (std::string line; std::getline(in, line);) {
        if (line == kMarker) {
            ++markers;
            ok = write_keys(page) && ok;
        } else {
            page << line << "\n";
        }
    }
    if (markers != 1) {
        std::cerr << "solberion-manpage: " << argv[1] << " needs the line " << kMarker
                  << " once, where the keys go\n";
        return 1;
    }
    if (!ok) return 1;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "solberion-manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
