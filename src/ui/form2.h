// The story window: its controls from the list of controls, its caption and size from the
// window model, shown while the model says so, and a repaint of its own.
#pragma once
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "ui/controls.h"

namespace sol::ui {

class TForm2 : public QWidget {
  public:
    TForm2(Game& g, QtScreen& screen, const std::function<void(const std::string&)>& press,
           const std::function<void(const std::string&, int)>& pick);

    // Copies what changed in the model onto the widgets; `now` paints them at once. The
    // window is shown or hidden as the model says only once `may_show` holds.
    void sync(bool now, bool may_show);

    const Controls& controls() const { return controls_; }
    // Drawn `zoom` times its size from the next sync on.
    void set_zoom(int zoom);
    // Shown over the whole screen in black, the scene in the middle.
    void set_full_screen(bool on);

    // The player's close box: the game decides (the window hides when the model says so).
    std::function<void()> on_close;
    // The game is closing: the window closes with it, so that the program ends even when the
    // main window was hidden behind a scene.
    void close_for_good();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void place_stage();
    void show_full_screen();
    Game& g_;
    QWidget* stage_;  // the scene's client area
    Controls controls_;
    bool full_screen_ = false;
    std::string caption_;
    const Words* caption_words_ = nullptr;  // the language the caption was written in
    bool for_good_ = false;
    QSize client_;
};

}  // namespace sol::ui
