// The windows beside the game: the settings, the help, and the first start's question of
// calm display. Their words come from src/app (settings.h, help.h); they never touch the
// game, only the window.
#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>

#include "app/settings.h"
#include "session/language.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTextEdit;

namespace sol {
class SdlAudio;
}

namespace sol::ui {

class TForm1;

class SettingsWindow : public QDialog {
  public:
    explicit SettingsWindow(QWidget* parent);
    // Shows these settings in the words of `words` (nullptr: Japanese), with `lang` picked
    // and zooms 1 to `largest`, the one in use picked.
    void show_settings(const Settings& s, Lang lang, const Words* words, int zoom, int largest);
    // Called on every change the player makes.
    std::function<void(const Settings&)> on_change;
    std::function<void(int)> on_zoom;
    std::function<void(Lang)> on_language;

  private:
    void changed();
    void put_words(const Words* words);
    Settings s_;
    bool filling_ = false;
    QLabel* music_l_;
    QLabel* sound_l_;
    QLabel* zoom_l_;
    QLabel* language_l_;
    QSlider* music_;
    QSlider* sound_;
    QCheckBox* mute_;
    QComboBox* zoom_;
    QCheckBox* full_;
    QCheckBox* calm_;
    QComboBox* language_;
    QPushButton* close_;
};

class HelpWindow : public QDialog {
  public:
    explicit HelpWindow(QWidget* parent);
    void show_help(const QString& text, const Words* words, int zoom);

  private:
    QTextEdit* text_;
    QPushButton* close_;
};

// The player's settings in force over the window and the sound: read at start, applied, and
// written back at every change. The only place that knows where they are kept.
class SettingsKeeper {
  public:
    SettingsKeeper(TForm1& form, Game& g, SdlAudio* audio, std::filesystem::path file);
    const Settings& settings() const { return s_; }
    // Takes `s`, applies it and keeps it on disk.
    void change(const Settings& s);
    // Applies what was read, at start (before the window is shown).
    void apply();
    void open_settings();
    void open_help(const std::string& save_file);
    // The language the player picks: taken at once, kept, and the open windows rewritten.
    void choose(Lang lang);
    // Once, at a first start, after the title is painted: calm display offered.
    void offer_calm();

  private:
    TForm1& form_;
    Game& g_;
    SdlAudio* audio_;
    std::filesystem::path file_;
    Settings s_;
    SettingsWindow* settings_window_ = nullptr;
    HelpWindow* help_window_ = nullptr;
    std::string help_save_file_;  // the save's place the help was opened with
};

}  // namespace sol::ui
