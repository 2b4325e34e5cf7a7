// The windows beside the game: the settings, the help, and the first start's question of
// calm display. Their words come from src/app (settings.h, help.h); they never touch the
// game, only the window.
#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>

#include "app/settings.h"

class QCheckBox;
class QComboBox;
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
    // Shows these settings and zooms 1 to `largest`, the one in use picked.
    void show_settings(const Settings& s, int zoom, int largest);
    // Called on every change the player makes.
    std::function<void(const Settings&)> on_change;
    std::function<void(int)> on_zoom;

  private:
    void changed();
    Settings s_;
    bool filling_ = false;
    QSlider* music_;
    QSlider* sound_;
    QCheckBox* mute_;
    QComboBox* zoom_;
    QCheckBox* full_;
    QCheckBox* calm_;
};

class HelpWindow : public QDialog {
  public:
    explicit HelpWindow(QWidget* parent);
    void show_help(const QString& text, int zoom);

  private:
    QTextEdit* text_;
};

// The player's settings in force over the window and the sound: read at start, applied, and
// written back at every change. The only place that knows where they are kept.
class SettingsKeeper {
  public:
    SettingsKeeper(TForm1& form, SdlAudio* audio, std::filesystem::path file);
    const Settings& settings() const { return s_; }
    // Takes `s`, applies it and keeps it on disk.
    void change(const Settings& s);
    // Applies what was read, at start (before the window is shown).
    void apply();
    void open_settings();
    void open_help(const std::string& save_file);
    // Once, at a first start, after the title is painted: calm display offered.
    void offer_calm();

  private:
    TForm1& form_;
    SdlAudio* audio_;
    std::filesystem::path file_;
    Settings s_;
    SettingsWindow* settings_window_ = nullptr;
    HelpWindow* help_window_ = nullptr;
};

}  // namespace sol::ui
