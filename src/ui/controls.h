// The widgets of one of the game's windows, built from the list of controls and kept in
// line with the window model: every control but the timers as a widget at its place.
#pragma once
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace sol::ui {

class QtScreen;
struct View;

// The game's font at a pixel size.
QFont game_font(int px, bool bold, bool italic);

class Controls {
  public:
    // Builds the widgets of `form`'s controls on `host`. A click calls `press` with the
    // control's name, a list's pick `pick` with its name and the row.
    Controls(QWidget* host, Form form, Game& g, QtScreen& screen,
             const std::function<void(const std::string&)>& press,
             const std::function<void(const std::string&, int)>& pick);
    ~Controls();

    // Copies what changed in the model onto the widgets; the widgets that changed (and the
    // boxes under those just hidden) are added to `touched`, to be repainted at once.
    void sync(bool now, std::vector<QWidget*>& touched);

    // Draws every control `zoom` times its size from the next sync on; the model stays as it is.
    void set_zoom(int zoom);
    int zoom() const { return zoom_; }

    // Calm display: the title's pictures change at most three times a second and never to
    // a frame all black or all white; the flashes of the message area and of the picture's
    // frame show a third as strong. The model is not touched.
    void set_calm(bool calm);
    bool calm() const { return calm_; }

    // A control's widget (made now if it had not shown yet).
    QWidget* widget(std::string_view name) const;
    // How many widgets have been made: a new one lies over the window's own on the host.
    int made() const { return made_; }
    QString text_of(std::string_view name) const;
    // Runs `f` once, after the image area `name` is next painted.
    void after_paint(std::string_view name, std::function<void()> f);

  private:
    void apply(View& v, bool now, std::vector<QWidget*>& touched);
    std::string shown(const View& v, const Control& c) const;
    // Brings the control's accessible name in line with what it shows.
    void tell(View& v);
    const View* view(std::string_view name) const;
    // The control's widget, made now if it was not yet, in line with the model.
    QWidget* make(View& v) const;
    // Whether the control and every box it lies in are shown in the model.
    bool shows(const View& v) const;
    // Calm display's title frame: holds the frame now drawn, or, when that one is all black
    // or all white and none is held yet, the title's first picture over the whole area;
    // whether it holds a new one.
    bool hold_title_frame(View& v);

    Game& g_;
    QtScreen& screen_;
    QWidget* host_;
    std::function<void(const std::string&)> press_;
    std::function<void(const std::string&, int)> pick_;
    std::vector<std::unique_ptr<View>> views_;
    mutable int made_ = 0;  // widgets made so far
    int zoom_ = 1;
    bool calm_ = false;
};

}  // namespace sol::ui
