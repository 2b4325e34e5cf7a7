#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

#include "app/clicks.h"
#include "core/display.h"
#include "core/startup.h"
#include "ui/art.h"
#include "ui/qt_screen.h"

namespace sol::ui {

void install_fonts() {
    // Nothing on the desktop answers to the game's font names: send both to IPA P Gothic,
    // the proportional face that keeps the game's widths and line breaks.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
}

namespace {

const QString kFontName = QStringLiteral("ＭＳ Ｐゴシック");

QFont game_font(int px, bool bold, bool italic) {
    QFont f(kFontName);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A label as the game draws one: its background (unless transparent), then the text from
// the top, left-aligned unless said otherwise, broken into lines when word-wrapped.
class LabelView : public QWidget {
  public:
    using QWidget::QWidget;
    const QString& text() const { return text_; }
    void set(const QString& text, QColor fg, QColor bg) {
        if (text == text_ && fg == fg_ && bg == bg_) return;
        text_ = text;
        fg_ = fg;
        bg_ = bg;
        update();
    }
    int align = Qt::AlignLeft;
    bool wrap = false;
    bool transparent = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!transparent) p.fillRect(rect(), bg_);
        if (text_.isEmpty()) return;
        // Lines are as tall as the font's pixel size, as the game's own font sets them:
        // the status text's nine lines fit in its 121 pixels beside the bars.
        QString t = text_;
        t.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(t, font());
        QTextOption opt(Qt::Alignment(align) | Qt::AlignTop);
        opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(opt);
        const int lh = font().pixelSize();
        int y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            line.setPosition(QPointF(0, y));
            y += lh;
        }
        layout.endLayout();
        p.setPen(fg_);
        layout.draw(&p, QPointF(0, 0));
    }

  private:
    QString text_;
    QColor fg_ = Qt::black, bg_ = Qt::white;
};

// A bar gauge without border or text: the share value/max of its width in the bar colour.
class GaugeView : public QWidget {
  public:
    using QWidget::QWidget;
    void set(i32 value, i32 max, QColor bar, QColor bg) {
        if (value == value_ && max == max_ && bar == bar_ && bg == bg_) return;
        value_ = value;
        max_ = max;
        bar_ = bar;
        bg_ = bg;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), bg_);
        // a maximum of 0 or less has nothing to measure against: the bar stays empty
        if (max_ <= 0 || value_ <= 0) return;
        const long long v = value_ > max_ ? max_ : value_;
        const int filled = int(v * width() / max_);
        p.fillRect(QRect(0, 0, filled, height()), bar_);
    }

  private:
    i32 value_ = 0, max_ = 100;
    QColor bar_ = Qt::blue, bg_ = Qt::white;
};

// One of the game's images, stretched to the widget without smoothing.
class ImageView : public QWidget {
  public:
    ImageView(QWidget* parent, const QImage* img) : QWidget(parent), img_(img) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void set_image(const QImage* img) {
        img_ = img;
        update();
    }
    std::function<void()> after_paint;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (img_ && !img_->isNull()) {
            p.drawImage(rect(), *img_);
        } else {
            p.fillRect(rect(), Qt::black);
        }
        if (after_paint) {
            auto f = std::move(after_paint);
            after_paint = nullptr;
            f();
        }
    }

  private:
    const QImage* img_;
};

enum class Kind { label, panel, button, bitbtn, bar, image, icon, box, frame, list };

struct Spec {
    const char* name;
    const char* parent;  // nullptr: the window
    Kind kind;
    int px = 12;
    bool bold = false, italic = false;
    int align = Qt::AlignLeft;
    bool wrap = false, transparent = false;
};

constexpr int kRight = Qt::AlignRight, kCentre = Qt::AlignHCenter;

// Every control of the window, in the order they lie over each other (later ones on top).
const Spec kSpecs[] = {
    {"cg_bak", nullptr, Kind::panel},
    {"cg", nullptr, Kind::image},
    {"e_state_l", nullptr, Kind::label, 11, true, false, Qt::AlignLeft, true, true},
    {"state_l", nullptr, Kind::label, 12, true, false, Qt::AlignLeft, true},
    {"exp_l", nullptr, Kind::bar},
    {"combo_l", nullptr, Kind::label, 13, true, true, kRight, false, true},
    {"hp_l", nullptr, Kind::bar},
    {"nou_l", nullptr, Kind::label, 13, true, true, kRight, false, true},
    {"house_cg", nullptr, Kind::icon},
    {"house_cg2", nullptr, Kind::icon},
    {"house_cg3", nullptr, Kind::icon},
    {"muhou_cg", nullptr, Kind::icon},
    {"ten_cg", nullptr, Kind::icon},
    {"ten_cg2", nullptr, Kind::icon},
    {"ten_cg3", nullptr, Kind::icon},
    {"numa", nullptr, Kind::icon},
    {"numa2", nullptr, Kind::icon},
    {"numa3", nullptr, Kind::icon},
    {"hatake_cg", nullptr, Kind::icon},
    {"hatake_cg2", nullptr, Kind::icon},
    {"haka_cg", nullptr, Kind::icon},
    {"haka_cg2", nullptr, Kind::icon},
    {"moji_l", nullptr, Kind::label, 12, true, false, Qt::AlignLeft, true},
    {"go_b", nullptr, Kind::button},
    {"back_b", nullptr, Kind::button},
    {"tochi_b", nullptr, Kind::button},
    {"tochi_b2", nullptr, Kind::button},
    {"ken_b", nullptr, Kind::button},
    {"magic_b", nullptr, Kind::button},
    {"hatena_b", nullptr, Kind::button},
    {"item_b", nullptr, Kind::button},
    {"item_b2", nullptr, Kind::button},
    {"Label2", nullptr, Kind::label, 12, true},
    {"food_l", nullptr, Kind::bar},
    {"ten_l", nullptr, Kind::label, 13, true},
    {"gold_l", nullptr, Kind::label, 13, true},
    {"rank_l", nullptr, Kind::label, 12, true, false, kCentre},
    {"yes_box", nullptr, Kind::box},
    {"Button32", "yes_box", Kind::button},
    {"Button33", "yes_box", Kind::button},
    {"list_box", nullptr, Kind::box},
    {"list_l", "list_box", Kind::list},
    {"about_l", "list_box", Kind::label, 12, false, false, Qt::AlignLeft, true},
    {"Button30", "list_box", Kind::button},
    {"BitBtn5", "list_box", Kind::bitbtn},
    {"job_box", nullptr, Kind::box},
    {"moji_l2", "job_box", Kind::label, 12, true, false, Qt::AlignLeft, true},
    {"Button14", "job_box", Kind::button},
    {"start_box", nullptr, Kind::frame},
    {"op_cg", "start_box", Kind::image},
    {"BitBtn2", "start_box", Kind::bitbtn},
    {"BitBtn3", "start_box", Kind::bitbtn},
    {"Label1", "start_box", Kind::label, 12, true},
};

QString button_text(const std::string& caption) {
    QString s = qtext(caption);
    s.replace(QLatin1Char('&'),
              QLatin1String("&&"));  // no accelerator marks in the game's captions
    return s;
}

}  // namespace

struct View {
    const Spec* spec;
    QWidget* w = nullptr;
    Control last;
    bool applied = false;
    std::optional<Img> img;  // the picture areas
    QImage icon;             // land icons: their built-in picture
};

TForm1::TForm1(Game& g, QtScreen& screen) : g_(g), screen_(screen) {
    screen_.attach(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(game_font(12, false, false));
    QPalette pal = palette();
    setPalette(pal);

    for (const Spec& s : kSpecs) {
        auto v = std::make_unique<View>();
        v->spec = &s;
        QWidget* parent = this;
        if (s.parent) parent = widget(s.parent);
        const std::string name = s.name;
        switch (s.kind) {
            case Kind::label:
            case Kind::panel: {
                auto* l = new LabelView(parent);
                l->align = s.align;
                l->wrap = s.wrap;
                l->transparent = s.transparent;
                l->setFont(game_font(s.px, s.bold, s.italic));
                if (s.transparent) l->setAttribute(Qt::WA_TransparentForMouseEvents);
                v->w = l;
                break;
            }
            case Kind::button:
            case Kind::bitbtn: {
                auto* b = new QPushButton(parent);
                b->setAutoDefault(false);
                b->setFocusPolicy(Qt::TabFocus);
                if (s.kind == Kind::bitbtn) {
                    QImage glyph = builtin_image(s.name, QSize());
                    if (!glyph.isNull()) {
                        b->setIcon(QIcon(QPixmap::fromImage(glyph)));
                        b->setIconSize(glyph.size());
                    }
                }
                connect(b, &QPushButton::clicked, this, [this, name] { press(name); });
                v->w = b;
                break;
            }
            case Kind::bar:
                v->w = new GaugeView(parent);
                break;
            case Kind::image: {
                v->img = name == "cg" ? Img::cg : Img::op_cg;
                v->w = new ImageView(parent, &screen_.image(*v->img));
                break;
            }
            case Kind::icon: {
                v->icon = builtin_image(s.name, {30, 30});
                v->w = new ImageView(parent, &v->icon);
                break;
            }
            case Kind::box: {
                auto* b = new QGroupBox(parent);
                b->setAutoFillBackground(true);
                v->w = b;
                break;
            }
            case Kind::frame: {
                auto* f = new QWidget(parent);
                f->setAutoFillBackground(true);
                v->w = f;
                break;
            }
            case Kind::list: {
                auto* l = new QListWidget(parent);
                l->setFrameShape(QFrame::Box);
                l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                connect(l, &QListWidget::currentRowChanged, this, [this](int row) {
                    if (busy_) return;
                    g_.w.list_l.selected = row;
                    press("list_l");
                });
                v->w = l;
                break;
            }
        }
        v->w->setObjectName(QString::fromLatin1(s.name));
        views_.push_back(std::move(v));
    }

    timer1_.setInterval(10);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::tick);
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    screen_.attach(nullptr);
}

QWidget* TForm1::widget(std::string_view name) const {
    for (const auto& v : views_)
        if (name == v->spec->name) return v->w;
    return nullptr;
}

QString TForm1::text_of(std::string_view name) const {
    for (const auto& v : views_) {
        if (name != v->spec->name) continue;
        switch (v->spec->kind) {
            case Kind::label:
            case Kind::panel:
                return static_cast<const LabelView*>(v->w)->text();
            case Kind::button:
            case Kind::bitbtn:
                return static_cast<const QPushButton*>(v->w)->text();
            case Kind::box:
                return static_cast<const QGroupBox*>(v->w)->title();
            default:
                return {};
        }
    }
    return {};
}

void TForm1::start() {
    // the title shows its first picture still until the animation runs
    if (g_.w.start_box.visible)
        screen_.stretch_copy(Img::op_cg, {0, 0, 249, 249}, Img::op1, {0, 0, 208, 125});
    if (on_title_painted) {
        for (auto& v : views_)
            if (v->img == Img::op_cg)
                static_cast<ImageView*>(v->w)->after_paint = [this] {
                    auto f = std::move(on_title_painted);  // once only
                    on_title_painted = nullptr;
                    if (f) f();
                };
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

void TForm1::apply(View& v, bool now, std::vector<QWidget*>& touched) {
    const Control* c = g_.w.find(v.spec->name);
    if (!c) return;
    if (v.applied && *c == v.last) return;
    const bool first = !v.applied;
    const Control& was = v.last;
    QWidget* w = v.w;
    if (first || c->left != was.left || c->top != was.top || c->width != was.width ||
        c->height != was.height)
        w->setGeometry(c->left, c->top, c->width, c->height);
    if (first || c->enabled != was.enabled) w->setEnabled(c->enabled);
    switch (v.spec->kind) {
        case Kind::label:
        case Kind::panel:
            static_cast<LabelView*>(w)->set(
                v.spec->kind == Kind::label ? qtext(c->caption) : QString(), qcolor(c->color),
                qcolor(c->bgcolor));
            break;
        case Kind::button:
        case Kind::bitbtn:
            if (first || c->caption != was.caption)
                static_cast<QPushButton*>(w)->setText(button_text(c->caption));
            break;
        case Kind::bar:
            static_cast<GaugeView*>(w)->set(c->progress, c->max_value, qcolor(c->color),
                                            qcolor(c->bgcolor));
            break;
        case Kind::box:
            if (first || c->caption != was.caption)
                static_cast<QGroupBox*>(w)->setTitle(button_text(c->caption));
            break;
        case Kind::frame:
            if (first || c->bgcolor != was.bgcolor) {
                QPalette p = w->palette();
                p.setColor(QPalette::Window, qcolor(c->bgcolor));
                w->setPalette(p);
            }
            break;
        case Kind::list: {
            auto* l = static_cast<QListWidget*>(w);
            const QSignalBlocker block(l);
            if (first || c->rows != was.rows) {
                l->clear();
                for (const auto& r : c->rows) l->addItem(qtext(r));
            }
            if (first || c->rows != was.rows || c->selected != was.selected)
                l->setCurrentRow(c->selected);
            if (first || c->color != was.color || c->bgcolor != was.bgcolor) {
                QPalette p = l->palette();
                p.setColor(QPalette::Base, qcolor(c->bgcolor));
                p.setColor(QPalette::Text, qcolor(c->color));
                l->setPalette(p);
            }
            break;
        }
        case Kind::image:
        case Kind::icon:
            break;
    }
    if (first || c->visible != was.visible) {
        w->setVisible(c->visible);
        // what lay under it shows through at once
        if (now && !first && !c->visible && w->parentWidget() && w->parentWidget()->isVisible())
            touched.push_back(w->parentWidget());
    }
    v.last = *c;
    v.applied = true;
    touched.push_back(w);
}

void TForm1::sync(bool now) {
    std::vector<QWidget*> touched;
    for (auto& v : views_) {
        apply(*v, now, touched);
        if (v->img && screen_.take_dirty(*v->img)) {
            v->w->update();
            touched.push_back(v->w);
        }
    }
    if (g_.w.caption != caption_) {
        caption_ = g_.w.caption;
        setWindowTitle(qtext(caption_));
    }
    // the game sets the outer size; the client area is that less the frame and title bar
    const QSize client(g_.w.width - 6, g_.w.height - 25);
    if (client != client_) {
        client_ = client;
        setFixedSize(client);
    }
    if (started_ && isVisible() != g_.w.visible) setVisible(g_.w.visible);
    if (!now || !isVisible()) return;
    for (QWidget* w : touched)
        if (w->isVisible()) w->repaint();
}

void TForm1::pause(int ms) {
    ++busy_;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    --busy_;
}

void TForm1::press(std::string_view name) {
    if (busy_ || closed_) return;
    ++busy_;
    sol::press(g_, name);
    --busy_;
    sync(false);
    kick();
    if (close_pending_) {
        close_pending_ = false;
        close();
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
    refresh_status(g_);
    sync(false);
    // Nothing changes the game between a refresh and the next but a handler, a box or
    // another timer, and each of those turns Timer1 on again; the refresh is settled after
    // its second run, so a tick that finds nothing new lets the timer rest.
    Snapshot now{g_.w, g_.my, g_.t};
    if (last_ && *last_ == now) {
        timer1_.stop();
    } else {
        last_ = std::move(now);
    }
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
    ++busy_;
    const bool ok = FormClose(g_);
    --busy_;
    if (!ok) {
        e->ignore();
        sync(false);
        kick();
        return;
    }
    FormDestroy(g_);
    closed_ = true;
    timer1_.stop();
    e->accept();
}

bool TForm1::eventFilter(QObject* obj, QEvent* e) {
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
