// The main window: its controls as widgets at their places, the story window beside it, the
// timers, the player's clicks, the blocking pauses and the closing sequence.
#pragma once
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "ui/controls.h"

namespace sol {
class Recorder;
}

class QPushButton;

namespace sol::ui {

class QtScreen;
class TForm2;

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    TForm1(Game& g, QtScreen& screen);
    ~TForm1() override;

    // After FormCreate: the title picture, the window's size and place, shown, Timer1 on.
    void start();

    // Copies what changed in the model onto the widgets; `now` paints them at once.
    void sync(bool now);
    // Blocks the game for ms milliseconds while the window keeps painting.
    void pause(int ms);
    // A player's click on the named control: the same gate as everywhere, then its handler.
    void press(std::string_view name);
    // Runs a handler as a click runs: input swallowed meanwhile, the window brought in line
    // after it, and the status refresh turned on again when `refresh` holds.
    void run(const std::function<void()>& handler, bool refresh = true);
    // Timer1 on again: something may have changed.
    void kick();
    // A stop request: the open box closes as No, the running handler returns, and the
    // window closes saving what stands, even when the save fails.
    void stop();
    bool timer1_active() const { return timer1_.isActive(); }
    // A handler (or a pause, or a box) is running: input is swallowed, Timer1 waits.
    bool busy() const { return busy_ > 0; }
    void dialog_begin() { ++dialogs_; }
    void dialog_end();

    // The widget of a control of the model ("go_b", "story.ok_b"), or nullptr.
    QWidget* widget(std::string_view name) const;
    // The text a control's widget shows now (labels, buttons, box captions).
    QString text_of(std::string_view name) const;

    // Both windows drawn `zoom` times their size (1 to 4); the model is not touched.
    void set_zoom(int zoom);
    int zoom() const { return zoom_; }
    // Called when the player changes the zoom (Ctrl++, Ctrl+-, Ctrl+0).
    std::function<void(int)> on_zoom;

    // Calm display (see Controls::set_calm).
    void set_calm(bool calm);
    bool calm() const { return controls_->calm(); }

    // Full screen: both windows cover the screen in black, the game in the middle at the
    // largest zoom that fits; off, back to the zoom before.
    void set_full_screen(bool on);
    bool full_screen() const { return full_screen_; }
    // Called when full screen is switched (by F11, or by the desktop).
    std::function<void(bool)> on_full_screen;

    // Every input from here on also goes into the recording (nullptr: none).
    void record_to(Recorder* r) { recorder_ = r; }

    // Called once, after the title picture has first been painted.
    std::function<void()> on_title_painted;
    // The window's commands that live outside it (help, settings, full screen).
    std::function<void(Command)> on_command;
    // Gives a window command, as its key does.
    void command(Command c);
    // A key from the game controller (by name, as the control table writes it): pressed in
    // the window in use as a key press there, kept while a handler pauses, and an answer
    // to the question that is up.
    void pad_key(const std::string& key);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void tick();
    void on_timer(const std::string& name);
    void story_close_box();
    void pick(const std::string& name, int row);
    // The gate, through the recording when there is one.
    void gate(std::string_view name);
    void sync_timers();
    void place_stage();
    void show_full_screen();
    void place_settings_button();
    // A key pressed in one of the game's windows: the button it names, or a command.
    bool key(Form form, const QKeyEvent& e);

    // A player's input to a control: a press of `control`, or (row >= 0) a pick of that
    // row of the list; row -1 picks nothing.
    struct Input {
        std::string control;
        int row = -2;  // -2: a press
    };
    std::optional<Input> input_for_key(Form form, const QKeyEvent& e) const;
    std::optional<Input> input_for_key(Form form, const std::string& key) const;
    std::optional<Input> input_for_click(QObject* obj, const QMouseEvent& e) const;
    void give(const Input& in);
    static bool waits_for_handler(Command c);
    // The input kept during the handler that just returned, given if it still can be.
    void run_kept();

    Game& g_;
    QtScreen& screen_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<TForm2> story_;
    QTimer timer1_;  // the status refresh, which rests when nothing changes
    // every other timer that has a handler, running while the model has it enabled
    std::vector<std::pair<const ControlRow*, std::unique_ptr<QTimer>>> timers_;
    int busy_ = 0;
    bool handling_ = false;      // a handler runs (not a bare pause)
    std::optional<Input> kept_;  // the last press made while it pauses
    int dialogs_ = 0;
    bool close_pending_ = false;
    bool story_close_pending_ = false;
    bool closed_ = false;
    bool started_ = false;
    QSize client_;
    std::string caption_;
    const Words* caption_words_ = nullptr;  // the language the caption was written in
    int zoom_ = 1;
    int windowed_zoom_ = 1;
    bool full_screen_ = false;
    int switching_ = 0;
    QWidget* stage_ = nullptr;           // the game's client area, in the middle when full screen
    QPushButton* settings_b_ = nullptr;  // the title's way to the settings: the window's own
    bool settings_b_worded_ = false;
    int made_seen_ = 0;  // the controls' widgets made when it was last put on top
    const Words* settings_b_words_ = nullptr;  // the language its caption is written in
    Recorder* recorder_ = nullptr;
};

}  // namespace sol::ui
