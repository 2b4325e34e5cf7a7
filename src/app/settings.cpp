/*
 * Loads and saves the player's settings through one table that ties each key to a member of
 * Settings. A setting added to the struct is neither read nor written until it has a row in
 * kFields.
 */
#include "app/settings.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "io/settings.h"

namespace sol {
namespace {

// Each setting, under its key of the settings file.
struct Field {
    const char* key;
    int Settings::*number;  // 0..100
    bool Settings::*flag;   // 0 or 1
};

constexpr Field kFields[] = {
    {"sound/music", &Settings::music, nullptr},
    {"sound/volume", &Settings::sound, nullptr},
    {"sound/mute", nullptr, &Settings::mute},
    {"window/full_screen", nullptr, &Settings::full_screen},
    {"window/calm", nullptr, &Settings::calm},
    {"window/calm_offered", nullptr, &Settings::calm_offered},
};

// Exactly one of the two member pointers is set in a row; a flag reads as 0 or 1.
int value_of(const Settings& s, const Field& f) {
    return f.number ? s.*f.number : int(s.*f.flag);
}

}  // namespace

Settings load_settings(const std::filesystem::path& file) {
    Settings s;
    if (file.empty()) return s;
    for (const Field& f : kFields) {
        const SettingRead r = read_setting(file, f.key);
        if (!r.value) continue;
        const std::string& v = *r.value;
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a number: "80x" and an empty value are skipped. A volume of 101
        // parses but fails the range below, so the default stays.
        if (ec != std::errc() || end != v.data() + v.size()) continue;
        if (f.number && n >= 0 && n <= 100) s.*f.number = n;
        if (f.flag && (n == 0 || n == 1)) s.*f.flag = n == 1;
    }
    return s;
}

std::string save_settings(const std::filesystem::path& file, const Settings& s,
                          const Settings* before) {
    if (file.empty()) return "no folder for the settings";
    for (const Field& f : kFields) {
        if (before && value_of(*before, f) == value_of(s, f)) continue;
        std::string why = write_setting(file, f.key, std::to_string(value_of(s, f)));
        // Stops at the first failure; settings written before it stay written.
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace sol
