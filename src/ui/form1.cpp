#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "app/clicks.h"
#include "app/record.h"
#include "app/settings.h"
#include "screen/display.h"
#include "session/startup.h"
#include "ui/form2.h"
#include "ui/qt_screen.h"
#include "ui/zoom.h"

namespace sol::ui {

TForm1::TForm1(Game& g, QtScreen& screen) : g_(g), screen_(screen) {
    screen_.attach(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(game_font(12, false, false));
    QPalette pal = palette();
    setPalette(pal);

    auto on_press = [this](const std::string& name) { press(name); };
    auto on_pick = [this](const std::string& name, int row) { pick(name, row); };
    stage_ = new QWidget(this);
    stage_->setAutoFillBackground(true);
    QPalette stage_pal = pal;
    stage_pal.setColor(QPalette::Window, pal.color(QPalette::Window));  // kept in full screen
    stage_->setPalette(stage_pal);
    controls_ = std::make_unique<Controls>(stage_, Form::main, g_, screen_, on_press, on_pick);
    story_ = std::make_unique<TForm2>(g_, screen_, on_press, on_pick);
    // the settings from the title: a small button of the window's own over the title's
    // line, shown and hidden with the title box; the game knows nothing of it
    auto* settings = new QPushButton(controls_->widget("start_box"));
    settings->setFocusPolicy(Qt::NoFocus);
    connect(settings, &QPushButton::clicked, this, [this] { command(Command::settings); });
    settings_b_ = settings;
    place_settings_button();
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
    if (full_screen_ && g_.w.visible) {
        show_full_screen();
    } else {
        setVisible(g_.w.visible);
    }
    kick();
}

void TForm1::sync(bool now) {
    std::vector<QWidget*> touched;
    controls_->sync(now, touched);
    if (controls_->made() != made_seen_) {
        // a widget made just now lies over the title's settings button: it goes back on top
        made_seen_ = controls_->made();
        settings_b_->raise();
    }
    if (g_.w.caption != caption_ || g_.words != caption_words_) {
        caption_ = g_.w.caption;
        caption_words_ = g_.words;
        setWindowTitle(qtext(g_.tr(caption_.c_str())));
    }
    if (!settings_b_worded_ || g_.words != settings_b_words_) {
        // the title's settings button in the words played
        settings_b_worded_ = true;
        settings_b_words_ = g_.words;
        settings_b_->setText(QString::fromUtf8(g_.tr(kSettingsWords.open)));
        settings_b_->setToolTip(QString::fromStdString(
            g_.say("キー：{keys}", {{"keys", keys_caption(command_keys(Command::settings))}})));
        place_settings_button();
    }
    // the game sets the outer size; the client area is that less the frame and title bar
    const QSize client = QSize(g_.w.width - 6, g_.w.height - 25) * zoom_;
    if (client != client_) {
        client_ = client;
        stage_->setFixedSize(client);
        if (!full_screen_) setFixedSize(client);
        place_stage();
    }
    if (started_ && isVisible() != g_.w.visible) {
        if (g_.w.visible && full_screen_) {
            show_full_screen();
        } else {
            setVisible(g_.w.visible);
        }
    }
    story_->sync(now, started_);
    sync_timers();
    if (!now || !isVisible()) return;
    for (QWidget* w : touched)
        if (w->isVisible()) w->repaint();
}

void TForm1::place_settings_button() {
    // at the right end of the title's line (4, 299; 249 x 14), over its blank part
    // as wide as its caption in the language played needs, growing to the left
    const int z = zoom_;
    const QFont font = game_font(11 * z, true, false);
    const int wide =
        std::max(40 * z, QFontMetrics(font).horizontalAdvance(settings_b_->text()) + 6 * z);
    settings_b_->setGeometry(253 * z - wide, 299 * z, wide, 14 * z);
    settings_b_->setFont(font);
    settings_b_->raise();
}

void TForm1::set_calm(bool calm) {
    controls_->set_calm(calm);
    sync(true);
}

void TForm1::show_full_screen() {
    showFullScreen();
    // a desktop without a window manager leaves the size to us
    if (const QScreen* s = screen()) setGeometry(s->geometry());
}

void TForm1::place_stage() {
    // full screen: the game in the middle of the black screen; else the whole window
    const QPoint at =
        full_screen_ ? QPoint((width() - client_.width()) / 2, (height() - client_.height()) / 2)
                     : QPoint(0, 0);
    stage_->move(at);
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place_stage();
}

void TForm1::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // the desktop's own full screen is the game's
    if (e->type() == QEvent::WindowStateChange && started_ && !switching_ &&
        isFullScreen() != full_screen_)
        set_full_screen(isFullScreen());
}

void TForm1::set_full_screen(bool on) {
    if (on == full_screen_) return;
    const CountGuard switching(switching_);
    full_screen_ = on;
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 on ? QColor(Qt::black) : stage_->palette().color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(on);
    if (on) {
        windowed_zoom_ = zoom_;
        const QScreen* s = screen();
        set_zoom(s ? full_screen_zoom(s->geometry().size()) : zoom_);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (started_) show_full_screen();
    } else {
        set_zoom(windowed_zoom_);
        setFixedSize(client_);
        if (started_ && g_.w.visible) showNormal();
    }
    story_->set_full_screen(on);
    place_stage();
    if (on_full_screen) on_full_screen(on);
}

void TForm1::set_zoom(int zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    screen_.set_zoom(zoom);
    // tooltips at the window's size
    static const QFont tip_font = QToolTip::font();
    QToolTip::setFont(zoomed_font(tip_font, zoom));
    controls_->set_zoom(zoom);
    story_->set_zoom(zoom);
    place_settings_button();
    sync(false);
    if (!started_ || full_screen_) return;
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
        handling_ = true;
        handler();
        handling_ = false;
    }
    sync(false);
    if (refresh) kick();
    if (story_close_pending_) {
        story_close_pending_ = false;
        story_close_box();
    }
    if (close_pending_) {
        close_pending_ = false;
        kept_.reset();
        close();
    }
    run_kept();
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
    // another timer, and each of those turns Timer1 on again. A refresh that leaves the
    // panel settled (one more would change nothing) lets the timer rest.
    if (status_settled(g_)) timer1_.stop();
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

// A key as the control list names it: "A".."Z", "0".."9", "Space", "Return", "Escape",
// "Up", "Down", "Home", "End", "F1".."F12", "Plus", "Equal", "Minus", with "Ctrl+" before
// it when Ctrl is held; empty for any other key, and for a key held with Alt or Meta.
// Shift changes nothing (Ctrl++ is Ctrl+Shift+= on many keyboards).
std::string key_name(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return {};
    const std::string ctrl = e.modifiers() & Qt::ControlModifier ? "Ctrl+" : "";
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return ctrl + char('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return ctrl + char('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return ctrl + "F" + std::to_string(k - Qt::Key_F1 + 1);
    switch (k) {
        case Qt::Key_Space:
            return ctrl + "Space";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ctrl + "Return";
        case Qt::Key_Escape:
            return ctrl + "Escape";
        case Qt::Key_Up:
            return ctrl + "Up";
        case Qt::Key_Down:
            return ctrl + "Down";
        case Qt::Key_Home:
            return ctrl + "Home";
        case Qt::Key_End:
            return ctrl + "End";
        case Qt::Key_Plus:
            return ctrl + "Plus";
        case Qt::Key_Equal:
            return ctrl + "Equal";
        case Qt::Key_Minus:
            return ctrl + "Minus";
        default:
            return {};
    }
}

// The row a list key moves the pick to, from `at` (-1: none picked) in a list of `n` rows;
// -1 when the list is empty.
int moved_pick(std::string_view key, int at, int n) {
    if (n <= 0) return -1;
    if (key == "Home") return 0;
    if (key == "End") return n - 1;
    if (key == "Up") return std::max(0, at - 1);
    return std::min(n - 1, at + 1);  // Down
}

}  // namespace

std::optional<TForm1::Input> TForm1::input_for_key(Form form, const QKeyEvent& e) const {
    return input_for_key(form, key_name(e));
}

std::optional<TForm1::Input> TForm1::input_for_key(Form form, const std::string& name) const {
    if (const ControlRow* row = control_for_key(g_.w, form, name)) {
        Input in{row->name, -2};
        if (row->kind == Kind::list) {
            const Control& list = row->of(g_.w);
            in.row = moved_pick(name, list.selected, int(list.rows.size()));
        }
        return in;
    }
    return std::nullopt;
}

void TForm1::give(const Input& in) {
    if (in.row == -2) {
        press(in.control);
    } else if (in.row >= 0) {
        pick(in.control, in.row);
    }
}

void TForm1::command(Command c) {
    switch (c) {
        case Command::close_story:
            story_close_box();
            break;
        case Command::quit:
            close();  // during a handler: once it has returned
            break;
        case Command::zoom_in:
        case Command::zoom_out:
        case Command::zoom_reset: {
            const QScreen* s = screen();
            const int top = s ? largest_fitting_zoom(s->availableGeometry().size()) : kMaxZoom;
            // a step up that the screen cannot hold is not taken
            const int z = c == Command::zoom_reset ? kMinZoom
                          : c == Command::zoom_out ? std::max(kMinZoom, zoom_ - 1)
                                                   : std::min(zoom_ + 1, top);
            if (z != zoom_) {
                set_zoom(z);
                if (on_zoom) on_zoom(z);
            }
            break;
        }
        case Command::full_screen:
            set_full_screen(!full_screen_);
            break;
        case Command::help:
        case Command::settings:
            if (on_command) on_command(c);
            break;
    }
}

void TForm1::pad_key(const std::string& name) {
    if (closed_) return;
    if (dialogs_ > 0) {
        // a question or a message is up: the pad answers it
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QAbstractButton* b = nullptr;
        if (name == "Y") b = box->button(QMessageBox::Yes);
        if (name == "N" || name == "Escape") b = box->escapeButton();
        if (name == "Space" || name == "Return") b = box->defaultButton();
        if (b) b->click();
        return;
    }
    const Form form = g_.w.story.visible ? Form::story : Form::main;
    if (std::optional<Input> in = input_for_key(form, name)) {
        if (busy_ == 0) {
            give(*in);
        } else if (handling_) {
            kept_ = std::move(in);  // as a key pressed while a handler pauses
        }
        return;
    }
    if (const CommandKey* c = command_for_key(form, name);
        c && (busy_ == 0 || waits_for_handler(c->command)))
        command(c->command);
}

bool TForm1::waits_for_handler(Command c) {
    // the close boxes' keys: given during a handler, they wait for it as the boxes do
    return c == Command::quit || c == Command::close_story;
}

bool TForm1::key(Form form, const QKeyEvent& e) {
    if (const std::optional<Input> in = input_for_key(form, e)) {
        // a held key presses once: its repeats are dropped like the presses during a pause
        if (!e.isAutoRepeat()) give(*in);
        return true;
    }
    if (const CommandKey* c = command_for_key(form, key_name(e))) {
        if (!e.isAutoRepeat()) command(c->command);
        return true;
    }
    return false;
}

std::optional<TForm1::Input> TForm1::input_for_click(QObject* obj, const QMouseEvent& e) const {
    if (e.button() != Qt::LeftButton || !obj->isWidgetType()) return std::nullopt;
    auto* w = static_cast<QWidget*>(obj);
    if (w->window() != this && w->window() != story_.get()) return std::nullopt;
    // the list's rows lie on its viewport
    if (auto* list = qobject_cast<QListWidget*>(w->parentWidget()); list && list->viewport() == w) {
        const QModelIndex at = list->indexAt(e.position().toPoint());
        return Input{list->objectName().toStdString(),
                     at.isValid() ? at.row() : g_.w.list_l.selected};
    }
    const ControlRow* row = control_row(w->objectName().toStdString());
    if (!row || (row->kind != Kind::button && row->kind != Kind::bitbtn)) return std::nullopt;
    return Input{row->name, -2};
}

void TForm1::run_kept() {
    if (!kept_ || closed_) return;
    const Input in = std::move(*kept_);
    kept_.reset();
    const Control* c = g_.w.find(in.control);
    // only while its button is still there to be clicked
    if (c && g_.w.blocked(*c).empty()) give(in);
}

bool TForm1::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress && dialogs_ == 0 && obj->isWidgetType()) {
        const QWidget* top = static_cast<QWidget*>(obj)->window();
        if (top == this || top == story_.get()) {
            const Form form = top == this ? Form::main : Form::story;
            const auto& k = static_cast<QKeyEvent&>(*e);
            if (busy_ == 0 && key(form, k)) return true;
            // a key pressed while a handler pauses is kept, the last one only, and given
            // once the handler has returned; a held key's repeats keep nothing
            if (busy_ > 0 && handling_ && !k.isAutoRepeat()) {
                if (std::optional<Input> in = input_for_key(form, k)) {
                    kept_ = std::move(in);
                } else if (const CommandKey* c = command_for_key(form, key_name(k));
                           c && waits_for_handler(c->command)) {
                    command(c->command);  // waits for the handler, as the close box does
                }
            }
        }
    }
    if (e->type() == QEvent::MouseButtonPress && busy_ > 0 && handling_ && dialogs_ == 0)
        if (std::optional<Input> in = input_for_click(obj, static_cast<QMouseEvent&>(*e)))
            kept_ = std::move(in);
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
