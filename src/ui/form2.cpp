/*
 * Keeps the story scene's window in step with the game's model, which decides its caption, size
 * and visibility. The controls sit on stage_, a child widget that place_stage centres on the black
 * window when it is full screen. Changing the zoom or full screen clears client_, so the next sync
 * sizes the stage again. The player's close goes out through on_close, and the window itself
 * closes only after close_for_good.
 */
#include "ui/form2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "ui/qt_screen.h"

namespace sol::ui {

TForm2::TForm2(Game& g, QtScreen& screen, const std::function<void(const std::string&)>& press,
               const std::function<void(const std::string&, int)>& pick)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_(g),
      stage_(new QWidget(this)),
      controls_(stage_, Form::story, g, screen, press, pick) {
    setFont(game_font(12, false, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TForm2::show_full_screen() {
    showFullScreen();
    // a desktop without a window manager leaves the size to us
    if (const QScreen* s = screen()) setGeometry(s->geometry());
}

void TForm2::place_stage() {
    // A stage 600 wide on a screen 1920 wide starts at x = 660.
    stage_->move(full_screen_
                     ? QPoint((width() - stage_->width()) / 2, (height() - stage_->height()) / 2)
                     : QPoint(0, 0));
}

void TForm2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place_stage();
}

void TForm2::set_full_screen(bool on) {
    full_screen_ = on;
    client_ = {};
    if (on) {
        // sync fixes the window's size, and that limit must go before it can cover the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (isVisible()) show_full_screen();
    } else if (isVisible()) {
        showNormal();
    }
}

void TForm2::set_zoom(int zoom) {
    controls_.set_zoom(zoom);
    client_ = {};
}

void TForm2::closeEvent(QCloseEvent* e) {
    if (for_good_) {
        e->accept();
        return;
    }
    // the close box asks the game, whose model hides the window when the scene ends
    e->ignore();
    if (on_close) on_close();
}

void TForm2::close_for_good() {
    // Set before close(), which calls closeEvent at once and would otherwise be refused.
    for_good_ = true;
    close();
}

void TForm2::sync(bool now, bool may_show) {
    if (for_good_) return;
    std::vector<QWidget*> touched;
    controls_.sync(now, touched);
    const StoryWindow& s = g_.w.story;
    // The words are compared too, so a change of language rewrites an unchanged caption.
    if (s.caption != caption_ || g_.words != caption_words_) {
        caption_ = s.caption;
        caption_words_ = g_.words;
        setWindowTitle(qtext(g_.tr(caption_.c_str())));
    }
    const QSize client = QSize(s.width, s.height) * controls_.zoom();
    if (client != client_) {
        client_ = client;
        stage_->setFixedSize(client);
        if (!full_screen_) setFixedSize(client);
        place_stage();
    }
    if (may_show && isVisible() != s.visible) {
        if (s.visible && full_screen_) {
            show_full_screen();
        } else {
            // Centred by the size set above, so this must follow the resizing.
            if (s.visible)
                if (QScreen* sc = QGuiApplication::primaryScreen())
                    move(sc->availableGeometry().center() - QPoint(width() / 2, height() / 2));
            setVisible(s.visible);
        }
    }
    if (!now || !isVisible()) return;
    // repaint() draws immediately, without waiting for the event loop.
    for (QWidget* w : touched)
        if (w->isVisible()) w->repaint();
}

}  // namespace sol::ui
