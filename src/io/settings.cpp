/*
 * Locates the settings file from the environment and reads or sets one key in it, keeping nothing
 * in memory between calls. Reading and writing cut the text into lines and test headers and names
 * with the same helpers, so a line that a read would take is one that a write replaces. A write
 * rebuilds the whole text in memory before handing it to write_file.
 */
#include "io/settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "io/files.h"

namespace sol {
namespace {

struct Key {
    std::string section, name;
};

// Cuts at the first slash: "window/zoom" gives section "window" and name "zoom", and a bare "zoom"
// falls under "General".
Key split_key(std::string_view key) {
    const auto slash = key.find('/');
    if (slash == std::string_view::npos) return {"General", std::string(key)};
    return {std::string(key.substr(0, slash)), std::string(key.substr(slash + 1))};
}

// A last line without a newline still counts, and a closing newline adds no empty line. The CR of
// a CRLF is dropped, so a rewritten file ends its lines with LF alone.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        at = end + 1;
    }
    return out;
}

std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// `name` is left untouched when the line is no header; read_setting relies on this to stay in its
// current section.
bool is_section(const std::string& line, std::string* name = nullptr) {
    const std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    if (name) *name = t.substr(1, t.size() - 2);
    return true;
}

// The line's value when it sets `name`.
std::optional<std::string> value_of(const std::string& line, const std::string& name) {
    // Only the first '=' divides, so "a = b=c" sets "a" to "b=c".
    const auto eq = line.find('=');
    if (eq == std::string::npos || trimmed(line.substr(0, eq)) != name) return std::nullopt;
    return trimmed(line.substr(eq + 1));
}

}  // namespace

std::filesystem::path settings_file(const char* xdg_config_home, const char* home) {
    std::filesystem::path base;
    if (xdg_config_home && xdg_config_home[0] == '/') {
        base = xdg_config_home;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "solberion" / "solberion.conf";
}

std::filesystem::path settings_file() {
    return settings_file(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

SettingRead read_setting(const std::filesystem::path& file, std::string_view key) {
    SettingRead r;
    const FileRead f = read_file(file, kMaxSettingsBytes);
    if (!f.ok()) {
        if (f.fault != ReadFault::missing) r.fault = file.string() + ": " + fault_text(f);
        return r;
    }
    const Key k = split_key(key);
    std::string section = "General";
    for (const std::string& line : lines_of(f.bytes)) {
        if (is_section(line, &section)) continue;
        if (section != k.section) continue;
        // No early exit: of several lines setting the key, the last wins.
        if (auto v = value_of(line, k.name)) r.value = *v;
    }
    return r;
}

std::string write_setting(const std::filesystem::path& file, std::string_view key,
                          std::string_view value) {
    if (file.empty()) return "設定を置く場所がありません (HOME が絶対パスではありません)";
    std::error_code ec;
    if (!std::filesystem::is_directory(file.parent_path(), ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return file.parent_path().string() + " を作れません: " + errno_text(ec.value());
        ::chmod(file.parent_path().c_str(), 0700);
    }
    const FileRead old = read_file(file, kMaxSettingsBytes);
    const std::vector<std::string> lines =
        old.ok() ? lines_of(old.bytes) : std::vector<std::string>{};
    const Key k = split_key(key);
    const std::string set = k.name + "=" + std::string(value);
    std::string out, section = "General";
    // Lines above the first header belong to General, so a General key can be written without one.
    bool done = false, in_it = k.section == "General";
    for (const std::string& line : lines) {
        std::string name;
        if (is_section(line, &name)) {
            // The section ends here without the key, so it goes in before the next header.
            if (in_it && !done) {
                out += set + "\n";
                done = true;
            }
            section = name;
            in_it = section == k.section;
        } else if (section == k.section && value_of(line, k.name)) {
            // The first match takes the new value and later ones are dropped, otherwise a read
            // would still find an old duplicate.
            if (!done) out += set + "\n";
            done = true;
            continue;
        }
        out += line + "\n";
    }
    // If the wanted section is the last one open, the line simply joins its end; otherwise a new
    // header comes first, set off by a blank line.
    if (!done) {
        if (!in_it) {
            if (!out.empty() && out.size() >= 2 && out.substr(out.size() - 2) != "\n\n")
                out += "\n";
            out += "[" + k.section + "]\n";
        }
        out += set + "\n";
    }
    const WriteResult res = write_file(file, out);
    return res.ok() ? std::string() : file.string() + ": " + res.why;
}

}  // namespace sol
