#include "ui/language.h"

#include <cstdio>

#include "io/settings.h"
#include "screen/display.h"
#include "ui/form1.h"

namespace sol::ui {
namespace {

// The player's choice in the settings file, beside the zoom.
constexpr std::string_view kLanguageKey = "game/language";

}  // namespace

Lang start_language(std::optional<Lang> option) {
    if (option) return *option;
    const SettingRead kept = read_setting(settings_file(), kLanguageKey);
    if (!kept.fault.empty()) std::fprintf(stderr, "solberion: %s\n", kept.fault.c_str());
    if (kept.value)
        if (const std::optional<Lang> l = lang_named(*kept.value)) return *l;
    return desktop_language();
}

std::string choose_language(TForm1& form, Game& g, Lang lang) {
    std::string why = set_language(g, lang);
    if (!why.empty()) return why;
    // a choice that cannot be kept still holds for this run
    const std::string unkept = write_setting(settings_file(), kLanguageKey, name_of(lang));
    if (!unkept.empty()) std::fprintf(stderr, "solberion: %s\n", unkept.c_str());
    refresh_status(g);  // the status panel in the new words at once
    form.sync(true);
    form.kick();
    return {};
}

}  // namespace sol::ui
