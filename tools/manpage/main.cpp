// Writes the manual page solberion(6) from its template, with the list of the keys that press
// the buttons in place of the template's line `.\" <keys>`: read from the control table, the
// one place the keys are defined, so the page never names a key the game does not take.
//   solberion-manpage TEMPLATE OUT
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

// What the page calls a button whose caption the game sets as it plays.
struct Named {
    std::string_view name;
    const char* what;
};
constexpr Named kUncaptioned[] = {
    {"ken_b", "the sword"},
    {"tochi_b", "the land button (its caption says what it does on this plot)"},
    {"magic_b", "the healing spell"},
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
            out << ".TP\n.B \"" << roff(key_list(r.keys)) << "\"\n" << roff(what_of(r)) << "\n";
        }
        if (heading) out << ".PD\n";
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: solberion-manpage TEMPLATE OUT\n";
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
