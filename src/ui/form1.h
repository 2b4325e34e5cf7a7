// The main window: its controls as widgets at their places, the story window beside it, the
// timers, the player's clicks, the blocking pauses and the closing sequence.
#pragma once
#include <QKeyEvent>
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

namespace sol::ui {

class QtScreen;
class TForm2;

// The game's font: "ＭＳ Ｐゴシック" is shown with IPA P Gothic.
void install_fonts();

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

    // Every input from here on also goes into the recording (nullptr: none).
    void record_to(Recorder* r) { recorder_ = r; }

    // Called once, after the title picture has first been painted.
    std::function<void()> on_title_painted;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void tick();
    void on_timer(const std::string& name);
    void story_close_box();
    void pick(const std::string& name, int row);
    // The gate, through the recording when there is one.
    void gate(std::string_view name);
    void sync_timers();
    // A key pressed in one of the game's windows: the zoom, or the button it names.
    bool key(Form form, const QKeyEvent& e);

    Game& g_;
    QtScreen& screen_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<TForm2> story_;
    QTimer timer1_;  // the status refresh, which rests when nothing changes
    // every other timer that has a handler, running while the model has it enabled
    std::vector<std::pair<const ControlRow*, std::unique_ptr<QTimer>>> timers_;
    std::optional<State> last_;  // the state after the last refresh
    int busy_ = 0;
    int dialogs_ = 0;
    bool close_pending_ = false;
    bool story_close_pending_ = false;
    bool closed_ = false;
    bool started_ = false;
    QSize client_;
    std::string caption_;
    const Words* caption_words_ = nullptr;  // the language the caption was written in
    int zoom_ = 1;
    Recorder* recorder_ = nullptr;
};

}  // namespace sol::ui
