// The player's settings of the window: volumes, mute, full screen, calm display, and whether
// the first start has offered calm display. None of them is the game's: the rules, the save
// and the replay driver never see them. Kept in a small text file of their own, one
// "name value" a line, read and written through the game's own file routines.
#pragma once
#include <filesystem>
#include <string>

#include "base/words.h"

namespace sol {

struct Settings {
    int music = 100;  // volume of the tunes, 0..100
    int sound = 100;  // volume of the sounds, 0..100
    bool mute = false;
    bool full_screen = false;
    // no full black or white frames and at most three pictures a second at the title,
    // gentler flashes in play; off, as the game has always been
    bool calm = false;
    bool calm_offered = false;  // the first start has asked

    bool operator==(const Settings&) const = default;
};

// The settings in the settings file (`io/settings`, beside the window's zoom), each under
// its own key: one that is missing, unreadable or out of range reads as its default. Never a
// wait: a FIFO or a device reads as missing.
Settings load_settings(const std::filesystem::path& file);
// Writes the settings that differ from `before` (all of them when it is null); empty on
// success, else what went wrong.
std::string save_settings(const std::filesystem::path& file, const Settings& s,
                          const Settings* before = nullptr);

// The words of the settings window and of the first start's question, in one place: the
// Japanese keys, translated where they are shown. The language's choices are written each
// in its own language, whatever the language played.
struct SettingsWords {
    const char* title = N_("設定");
    const char* music = N_("音楽の音量");
    const char* sound = N_("効果音の音量");
    const char* mute = N_("音を消す");
    const char* zoom = N_("表示の大きさ");
    const char* full_screen = N_("全画面で表示する (F11)");
    const char* calm = N_("おだやか表示（点滅をおさえる）");
    const char* language = N_("言語");
    const char* japanese = "日本語";  // never translated
    const char* english = "English";  // never translated
    const char* close = N_("閉じる");
    const char* open = N_("設定");  // the title's button
    const char* calm_question =
        N_("はじめまして。\r"
           "このゲームのタイトル画面は、白と黒がはげしく点滅します。\r"
           "点滅をおさえた「おだやか表示」にしますか？\r"
           "（あとから設定（F2）でいつでも変えられます）");
};
inline constexpr SettingsWords kSettingsWords{};

}  // namespace sol
