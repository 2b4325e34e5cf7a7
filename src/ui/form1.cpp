#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QScreen>
#include <algorithm>

#include "app/clicks.h"
#include "app/record.h"
#include "screen/display.h"
#include "session/startup.h"
#include "ui/form2.h"
#include "ui/qt_screen.h"
#include "ui/zoom.h"

namespace sol::ui {

void install_fonts() {
    // Nothing on the desktop answers to the game's font names: send both to IPA P Gothic,
    // the proportional face that keeps the game's widths and line breaks.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
}

TForm1::TForm1(Game& g, QtScreen& screen) : g_(g), screen_(screen) {
    screen_.attach(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(game_font(12, false, false));
    QPalette pal = palette();
    setPalette(pal);

    auto on_press = [this](const std::string& name) { press(name); };
    auto on_pick = [this](const std::string& name, int row) { pick(name, row); };
    controls_ = std::make_unique<Controls>(this, Form::main, g_, screen_, on_press, on_pick);
    story_ = std::make_unique<TForm2>(g_, screen_, on_press, on_pick);
    story_->on_close = [this] { story_close_box(); };

    const ControlRow* refresh = control_row("Timer1");
    timer1_.setInterval(refresh->interval);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::tick);
    for (const ControlRow& r : kControls) {
        if (r.kind != Kind::timer || &r == refresh || !click_handler(r.name)) continue;
        auto t = std::make_unique<QTimer>();
        t->setInterval(r.interval);
        const std::string name = r.name;
        connect(t.get(), &QTimer::timeout, this, [this, name] { on_timer(name); });
        timers_.emplace_back(&r, std::move(t));
    }
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    screen_.attach(nullptr);
}

QWidget* TForm1::widget(std::string_view name) const {
    if (QWidget* w = controls_->widget(name)) return w;
    return story_->controls().widget(name);
}

QString TForm1::text_of(std::string_view name) const {
    if (controls_->widget(name)) return controls_->text_of(name);
    return story_->controls().text_of(name);
}

void TForm1::start() {
    // the title shows its first picture still until the animation runs
    if (g_.w.start_box.visible)
        screen_.stretch_copy(Img::op_cg, {0, 0, 249, 249}, Img::op1, {0, 0, 208, 125});
    if (on_title_painted) {
        controls_->after_paint("op_cg", [this] {
            auto f = std::move(on_title_painted);  // once only
            on_title_painted = nullptr;
            if (f) f();
        });
    }
    sync(false);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    started_ = true;
    setVisible(g_.w.visible);
    kick();
}

void TForm1::sync(bool now) {
    std::vector<QWidget*> touched;
    controls_->sync(now, touched);
    if (g_.w.caption != caption_ || g_.words != caption_words_) {
        caption_ = g_.w.caption;
        caption_words_ = g_.words;
        setWindowTitle(qtext(g_.tr(caption_.c_str())));
    }
    // the game sets the outer size; the client area is that less the frame and title bar
    const QSize client = QSize(g_.w.width - 6, g_.w.height - 25) * zoom_;
    if (client != client_) {
        client_ = client;
        setFixedSize(client);
    }
    if (started_ && isVisible() != g_.w.visible) setVisible(g_.w.visible);
    story_->sync(now, started_);
    sync_timers();
    if (!now || !isVisible()) return;
    for (QWidget* w : touched)
        if (w->isVisible()) w->repaint();
}

void TForm1::set_zoom(int zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    controls_->set_zoom(zoom);
    story_->set_zoom(zoom);
    sync(false);
    if (!started_) return;
    // the grown window stays on the screen
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        QRect r = frameGeometry();
        r.moveRight(std::min(r.right(), avail.right()));
        r.moveBottom(std::min(r.bottom(), avail.bottom()));
        r.moveLeft(std::max(r.left(), avail.left()));
        r.moveTop(std::max(r.top(), avail.top()));
        move(r.topLeft());
    }
}

void TForm1::pause(int ms) {
    CountGuard busy(busy_);
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void TForm1::run(const std::function<void()>& handler, bool refresh) {
    if (busy_ || closed_) return;
    {
        CountGuard busy(busy_);
        handler();
    }
    sync(false);
    if (refresh) kick();
    if (story_close_pending_) {
        story_close_pending_ = false;
        story_close_box();
    }
    if (close_pending_) {
        close_pending_ = false;
        close();
    }
}

void TForm1::gate(std::string_view name) {
    if (recorder_) {
        recorder_->press(g_, name);
    } else {
        sol::press(g_, name);
    }
}

void TForm1::press(std::string_view name) {
    run([&] { gate(name); });
}

void TForm1::on_timer(const std::string& name) {
    // The title's and the staff roll's ticks draw and show, and change nothing the status
    // refresh reads: the refresh may go on resting (the title ticks 200 times a second).
    run([&] { gate(name); }, false);
}

void TForm1::story_close_box() {
    if (busy_) {
        // a handler is still running (the zoom, the typewriter): the close box waits for it
        story_close_pending_ = true;
        return;
    }
    run(
        [this] {
            if (recorder_) {
                recorder_->close_story(g_);
            } else {
                close_story(g_);
            }
        },
        false);
}

void TForm1::pick(const std::string& name, int row) {
    if (busy_) return;
    if (recorder_ && name == "list_l") {
        run([&] { recorder_->pick(g_, row); });
        return;
    }
    if (Control* c = g_.w.find(name)) c->selected = row;
    press(name);
}

void TForm1::sync_timers() {
    for (auto& [row, t] : timers_) {
        const bool on = !closed_ && row->of(g_.w).enabled;
        if (on && !t->isActive()) t->start();
        if (!on && t->isActive()) t->stop();
    }
}

void TForm1::kick() {
    if (!closed_ && !timer1_.isActive()) timer1_.start();
}

void TForm1::dialog_end() {
    --dialogs_;
    kick();
}

void TForm1::tick() {
    if (busy_) return;  // a handler runs: the refresh waits for it
    gate("Timer1");
    sync(false);
    // Nothing changes the game between a refresh and the next but a handler, a box or
    // another timer, and each of those turns Timer1 on again; the refresh is settled after
    // its second run, so a tick that finds nothing new lets the timer rest.
    State now = snapshot(g_);
    now.t.title_phase = now.t.title_tick = 0;  // the title's counters show nowhere
    if (last_ && *last_ == now) {
        timer1_.stop();
    } else {
        last_ = std::move(now);
    }
}

void TForm1::stop() {
    screen_.stop();
    close();  // during a handler: once it has returned
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (closed_) {
        e->accept();
        return;
    }
    if (busy_) {
        // a handler is still running: the window closes once it has returned
        close_pending_ = true;
        e->ignore();
        return;
    }
    bool ok;
    {
        CountGuard busy(busy_);
        ok = recorder_ ? recorder_->close(g_) : FormClose(g_);
    }
    if (!ok && !screen_.stopping()) {
        e->ignore();
        sync(false);
        kick();
        return;
    }
    FormDestroy(g_);
    closed_ = true;
    timer1_.stop();
    sync_timers();
    // a stop signal may come while a scene plays and the main window is hidden: the story
    // window closes with the game, the last window, so that the program ends
    story_->close_for_good();
    e->accept();
}

namespace {

// A key as the control list names it: "A".."Z", "0".."9", "Space", "Return", "Escape";
// empty for any other key, and for a key held with Ctrl, Alt or Meta.
std::string key_name(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return std::string(1, char('A' + (k - Qt::Key_A)));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return std::string(1, char('0' + (k - Qt::Key_0)));
    switch (k) {
        case Qt::Key_Space:
            return "Space";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return "Return";
        case Qt::Key_Escape:
            return "Escape";
        default:
            return {};
    }
}

// Ctrl++ (or Ctrl+=) one step larger, Ctrl+- one smaller, Ctrl+0 back to 1; 0 for no change.
int zoom_step(const QKeyEvent& e) {
    if (!(e.modifiers() & Qt::ControlModifier)) return 0;
    switch (e.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return 1;
        case Qt::Key_Minus:
            return -1;
        case Qt::Key_0:
            return -kMaxZoom;
        default:
            return 0;
    }
}

}  // namespace

bool TForm1::key(Form form, const QKeyEvent& e) {
    if (const int step = zoom_step(e)) {
        if (e.isAutoRepeat()) return true;
        const QScreen* s = screen();
        const int top = s ? largest_fitting_zoom(s->availableGeometry().size()) : kMaxZoom;
        // a step up that the screen cannot hold is not taken
        const int z = step < 0 ? std::max(kMinZoom, zoom_ + step) : std::min(zoom_ + 1, top);
        if (z != zoom_) {
            set_zoom(z);
            if (on_zoom) on_zoom(z);
        }
        return true;
    }
    const ControlRow* row = control_for_key(g_.w, form, key_name(e));
    if (!row) return false;
    // a held key presses once: its repeats are dropped like the presses during a pause
    if (!e.isAutoRepeat()) press(row->name);
    return true;
}

bool TForm1::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress && busy_ == 0 && obj->isWidgetType()) {
        const QWidget* top = static_cast<QWidget*>(obj)->window();
        if (top == this || top == story_.get())
            if (key(top == this ? Form::main : Form::story, static_cast<QKeyEvent&>(*e)))
                return true;
    }
    if (busy_ > 0 && dialogs_ == 0) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;  // the player's input during a handler is dropped, not delayed
            default:
                break;
        }
    }
    return QWidget::eventFilter(obj, e);
}

}  // namespace sol::ui
