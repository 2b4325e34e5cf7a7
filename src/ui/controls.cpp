#include "ui/controls.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "app/help.h"
#include "character/rebirth.h"
#include "screen/display.h"
#include "ui/art.h"
#include "ui/qt_screen.h"

namespace sol::ui {

QFont game_font(int px, bool bold, bool italic) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

namespace {

constexpr int kListRow = 11;  // a list's rows are 11 pixels high, as the item box has them

// A list whose every press and release of a mouse button, over a row or over no row, hands
// the row picked after it to the game; its keys reach the game through the window, which
// moves the pick through the gate.
class ListView : public QListWidget {
  public:
    ListView(QWidget* parent, std::function<void(int)> picked)
        : QListWidget(parent), picked_(std::move(picked)) {
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QListWidget::mousePressEvent(e);
        picked_(currentRow());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListWidget::mouseReleaseEvent(e);
        picked_(currentRow());
    }

  private:
    std::function<void(int)> picked_;
};

// A list's row as the game draws it: the text 2 pixels in, its glyphs whole in the 11 pixel
// row (the style's own drawing keeps margins there and cuts their tops), on the highlight
// when it is the row picked.
class RowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const bool picked = o.state & QStyle::State_Selected;
        p->save();
        p->setClipRect(o.rect);
        p->fillRect(o.rect, picked ? o.palette.highlight() : o.palette.base());
        p->setPen(picked ? o.palette.color(QPalette::HighlightedText)
                         : o.palette.color(QPalette::Text));
        p->setFont(o.font);
        // the font's line is a pixel or two taller than its size: it overhangs the row
        // evenly, so the glyphs' ink, which lies inside the size, stays in the row
        const QFontMetrics fm(o.font);
        const int top = o.rect.top() + (o.font.pixelSize() - fm.height()) / 2;
        const int zoom = std::max(1, o.rect.height() / kListRow);
        p->drawText(QPoint(o.rect.left() + 2 * zoom, top + fm.ascent()), i.data().toString());
        p->restore();
    }
};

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
        // a slanted glyph leans past its advance at the top: the lines end that much short
        // of the right edge, so the last glyph's top stays inside the label
        const int lean = font().italic() ? (QFontMetrics(font()).ascent() + 3) / 4 : 0;
        int y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width() - lean);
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
    ImageView(QWidget* parent, std::function<const QImage*()> img)
        : QWidget(parent), img_(std::move(img)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::function<void()> after_paint;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QImage* img = img_ ? img_() : nullptr;
        if (img && !img->isNull()) {
            p.drawImage(rect(), *img);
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
    std::function<const QImage*()> img_;
};

// A group box whose frame stands out on the window's grey: the style's faint line drawn
// over in dark grey, as thick as the zoom, around the caption.
class BoxView : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;
    int line = 1;

  protected:
    void paintEvent(QPaintEvent* e) override {
        QGroupBox::paintEvent(e);
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        const QRect frame =
            style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, this);
        const QRect label =
            style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
        QPainter p(this);
        QRegion around(rect());
        if (!title().isEmpty()) around -= QRegion(label.adjusted(-line, 0, line, 0));
        p.setClipRegion(around);
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        const int in = line / 2;
        p.drawRect(frame.adjusted(in, in, -in - 1, -in - 1));
    }
};

// The picture areas the game draws on, by control.
std::optional<Img> image_of(std::string_view name) {
    struct Pair {
        std::string_view name;
        Img img;
    };
    static constexpr Pair kImages[] = {
        {"cg", Img::cg}, {"op_cg", Img::op_cg}, {"story.hai", Img::hai}, {"story.kao", Img::kao}};
    for (const Pair& p : kImages)
        if (p.name == name) return p.img;
    return std::nullopt;
}

int qt_align(Align a) {
    switch (a) {
        case Align::right:
            return Qt::AlignRight;
        case Align::centre:
            return Qt::AlignHCenter;
        case Align::left:
            break;
    }
    return Qt::AlignLeft;
}

QString button_text(const std::string& caption) {
    QString s = qtext(caption);
    s.replace(QLatin1Char('&'),
              QLatin1String("&&"));  // no accelerator marks in the game's captions
    return s;
}

}  // namespace

struct View {
    const ControlRow* row;
    View* parent = nullptr;  // the view of the control it lies in, or none: on the host
    QWidget* w = nullptr;    // made the first time it shows, or is asked for
    Control last;
    bool applied = false;
    const Words* words = nullptr;  // the language last drawn in
    i32 job = -1;                  // a job button: its job, whose name is its caption
    std::optional<Img> img;        // the picture areas
    QImage icon;                   // land icons: their built-in picture
    QImage glyph;                  // bitbtns: their small picture
    QImage held;                   // the title in calm display: the frame it shows
    QElapsedTimer since;           // since the held frame was taken
    bool untold = true;            // its accessible name may lag behind what it shows
};

namespace {

// A calm title changes its picture at most three times a second.
constexpr int kCalmFrameMs = 334;

// Whether an image is all one colour, black or white: a frame calm display never shows.
bool blank_frame(const QImage& img) {
    if (img.isNull()) return true;
    const QRgb first = img.pixel(0, 0) | 0xFF000000u;
    if (first != qRgb(0, 0, 0) && first != qRgb(255, 255, 255)) return false;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) != first) return false;
    }
    return true;
}

// A flash's colour a third of the way from the control's own.
QColor gentle(Color own, Color now) {
    const QColor a = qcolor(own), b = qcolor(now);
    return QColor((2 * a.red() + b.red()) / 3, (2 * a.green() + b.green()) / 3,
                  (2 * a.blue() + b.blue()) / 3);
}

// The controls whose colour the flashes change.
bool flashes(const ControlRow& r) {
    const std::string_view n = r.name;
    return n == "moji_l" || n == "cg_bak";
}

}  // namespace

namespace {

// The tooltip: the row's hint, then the keys that press it, from the list of controls.
QString tooltip(const ControlRow& r, const Words* words) {
    QString tip = *r.hint ? QString::fromUtf8(tr(words, r.hint)) : QString();
    if (!*r.keys && !*r.spare_keys) return tip;
    if (!tip.isEmpty()) tip += QLatin1Char('\n');
    return tip + QString::fromUtf8(
                     fill(tr(words, "キー：{keys}"), {{"keys", button_keys_caption(r, words)}}));
}

// A button's small picture at the zoom, enlarged pixel for pixel.
void set_glyph(QPushButton* b, const QImage& glyph, int zoom) {
    if (glyph.isNull()) return;
    const QSize size = glyph.size() * zoom;
    b->setIcon(QIcon(
        QPixmap::fromImage(glyph.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation))));
    b->setIconSize(size);
}

}  // namespace

Controls::Controls(QWidget* host, Form form, Game& g, QtScreen& screen,
                   const std::function<void(const std::string&)>& press,
                   const std::function<void(const std::string&, int)>& pick)
    : g_(g), screen_(screen), host_(host), press_(press), pick_(pick) {
    // Only the views: a control's widget is made the first time it shows (the title makes
    // the title's few, play the rest as they come), or when it is asked for.
    for (const ControlRow& r : kControls) {
        if (r.form != form || r.kind == Kind::timer) continue;
        auto v = std::make_unique<View>();
        v->row = &r;
        for (const JobOffer& o : kJobOffers)
            if (o.button == r.name) v->job = o.job;
        if (r.parent)
            for (const auto& p : views_)
                if (std::string_view(r.parent) == p->row->name) v->parent = p.get();
        views_.push_back(std::move(v));
    }
}

QWidget* Controls::make(View& view) const {
    if (view.w) return view.w;
    View* v = &view;
    const ControlRow& r = *v->row;
    QWidget* parent = v->parent ? make(*v->parent) : host_;
    QWidget* host = host_;
    const auto& press = press_;
    const auto& pick = pick_;
    const int zoom = zoom_;
    const std::string name = r.name;
    const QFont font = game_font(r.font.px * zoom, r.font.bold, r.font.italic);
    switch (r.kind) {
        case Kind::label:
        case Kind::panel: {
            auto* l = new LabelView(parent);
            l->align = qt_align(r.align);
            l->wrap = r.wrap;
            l->transparent = r.transparent;
            if (r.transparent) l->setAttribute(Qt::WA_TransparentForMouseEvents);
            v->w = l;
            break;
        }
        case Kind::button:
        case Kind::bitbtn: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            // no focus ring: a key presses the button its table names, never the one
            // a ring would point at
            b->setFocusPolicy(Qt::NoFocus);
            if (r.kind == Kind::bitbtn) {
                v->glyph = builtin_glyph(r.name);
                set_glyph(b, v->glyph, zoom);
            }
            QObject::connect(b, &QPushButton::clicked, host, [press, name] { press(name); });
            v->w = b;
            break;
        }
        case Kind::bar:
            v->w = new GaugeView(parent);
            break;
        case Kind::image: {
            v->img = image_of(name);
            std::function<const QImage*()> shown;
            if (v->img)
                shown = [this, i = *v->img, view = v] {
                    return calm_ && !view->held.isNull() ? &view->held : &screen_.on_screen(i);
                };
            v->w = new ImageView(parent, shown);
            break;
        }
        case Kind::icon: {
            v->icon = builtin_image(r.name, {r.place.width, r.place.height});
            v->w = new ImageView(parent, [icon = &v->icon] { return icon; });
            break;
        }
        case Kind::box: {
            auto* b = new BoxView(parent);
            b->setAutoFillBackground(true);
            b->line = zoom;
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
            auto* l = new ListView(parent, [pick, name](int row) { pick(name, row); });
            l->setFrameShape(QFrame::Box);
            l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            l->setUniformItemSizes(true);
            l->setItemDelegate(new RowDelegate(l));
            v->w = l;
            break;
        }
        case Kind::timer:
            break;
    }
    v->w->setFont(font);
    if (*r.hint || *r.keys || *r.spare_keys) v->w->setToolTip(tooltip(r, g_.words));
    v->words = g_.words;
    v->w->setObjectName(QString::fromLatin1(r.name));
    // above the controls before it on the same parent, under those after it, as they
    // would lie had all been made in their order
    auto it =
        std::find_if(views_.begin(), views_.end(), [v](const auto& u) { return u.get() == v; });
    for (++it; it != views_.end(); ++it)
        if ((*it)->w && (*it)->w->parentWidget() == parent) {
            v->w->stackUnder((*it)->w);
            break;
        }
    ++made_;
    // brought in line with the model at once, as though it had always been there (a
    // widget is only a picture of the model: making it changes nothing a caller sees)
    auto& self = const_cast<Controls&>(*this);
    std::vector<QWidget*> touched;
    self.apply(*v, false, touched);
    self.tell(*v);
    return v->w;
}

Controls::~Controls() = default;

bool Controls::shows(const View& v) const {
    for (const View* u = &v; u; u = u->parent)
        if (!u->row->of(g_.w).visible) return false;
    return true;
}

const View* Controls::view(std::string_view name) const {
    for (const auto& v : views_)
        if (name == v->row->name) return v.get();
    return nullptr;
}

QWidget* Controls::widget(std::string_view name) const {
    const View* v = view(name);
    return v ? make(const_cast<View&>(*v)) : nullptr;
}

QString Controls::text_of(std::string_view name) const {
    const View* v = view(name);
    if (!v) return {};
    make(const_cast<View&>(*v));
    switch (v->row->kind) {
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

void Controls::after_paint(std::string_view name, std::function<void()> f) {
    if (const View* v = view(name); v && v->row->kind == Kind::image)
        static_cast<ImageView*>(make(const_cast<View&>(*v)))->after_paint = std::move(f);
}

void Controls::tell(View& v) {
    // what assistive technology reads: a control's caption, or its role when it has none;
    // the message areas once the typewriter is done, so that a reader hears the whole line
    const ControlRow& r = *v.row;
    const Control& c = r.of(g_.w);
    const bool message = r.kind == Kind::label && r.wrap;
    if (message && g_.t.type_pos != 0) return;  // told once it is typed out
    v.untold = false;
    const bool captioned = r.kind == Kind::label || r.kind == Kind::button ||
                           r.kind == Kind::bitbtn || r.kind == Kind::box;
    const QString name = captioned && !c.caption.empty()
                             ? qtext(shown(v, c))
                             : QString::fromUtf8(tr(g_.words, accessible_role(r)));
    if (v.w->accessibleName() == name) return;
    // a change of name is what a screen reader hears of the message area's new text
    v.w->setAccessibleName(name);
}

void Controls::set_calm(bool calm) {
    if (calm == calm_) return;
    calm_ = calm;
    for (auto& v : views_) {
        v->held = QImage();
        v->applied = false;  // the colours again
        // from the first moment on: the frame drawn last may be a blank one
        if (calm && v->img == Img::op_cg) hold_title_frame(*v);
        if (v->img && v->w) v->w->update();
    }
}

bool Controls::hold_title_frame(View& v) {
    const QImage& now = screen_.on_screen(Img::op_cg);
    if (!blank_frame(now)) {
        v.held = now.copy();
    } else if (v.held.isNull()) {
        v.held = screen_.on_screen(Img::op1).scaled(now.size(), Qt::IgnoreAspectRatio,
                                                    Qt::FastTransformation);
    } else {
        return false;  // the frame held stays
    }
    v.since.start();
    return true;
}

void Controls::set_zoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    for (auto& v : views_) {
        if (!v->w) continue;  // made at the zoom of its day
        const ControlRow& r = *v->row;
        v->w->setFont(game_font(r.font.px * zoom, r.font.bold, r.font.italic));
        if (r.kind == Kind::bitbtn) set_glyph(static_cast<QPushButton*>(v->w), v->glyph, zoom);
        if (r.kind == Kind::box) static_cast<BoxView*>(v->w)->line = zoom;
        v->applied = false;  // every place, size and list row again, at the new zoom
    }
}

// What a control shows in the language played; a job button is named by the job table.
std::string Controls::shown(const View& v, const Control& c) const {
    if (v.job >= 0 && g_.words) return entry(g_.shown().job_names, v.job);
    return shown_caption(g_, c);
}

void Controls::apply(View& v, bool now, std::vector<QWidget*>& touched) {
    const Control& c = v.row->of(g_.w);
    if (v.words != g_.words) {  // another language: every text again
        v.words = g_.words;
        v.applied = false;
        if (*v.row->hint || *v.row->keys || *v.row->spare_keys)
            v.w->setToolTip(tooltip(*v.row, g_.words));
    }
    if (v.applied && c == v.last) return;
    const bool first = !v.applied;
    const Control& was = v.last;
    QWidget* w = v.w;
    const int z = zoom_;
    if (first || c.left != was.left || c.top != was.top || c.width != was.width ||
        c.height != was.height)
        w->setGeometry(c.left * z, c.top * z, c.width * z, c.height * z);
    if (first || c.enabled != was.enabled) w->setEnabled(c.enabled);
    switch (v.row->kind) {
        case Kind::label:
        case Kind::panel:
            static_cast<LabelView*>(w)->set(
                v.row->kind == Kind::label ? qtext(shown(v, c)) : QString(), qcolor(c.color),
                calm_ && flashes(*v.row) ? gentle(v.row->bgcolor, c.bgcolor) : qcolor(c.bgcolor));
            break;
        case Kind::button:
        case Kind::bitbtn:
            if (first || c.caption != was.caption)
                static_cast<QPushButton*>(w)->setText(button_text(shown(v, c)));
            break;
        case Kind::bar:
            static_cast<GaugeView*>(w)->set(c.progress, c.max_value, qcolor(c.color),
                                            qcolor(c.bgcolor));
            break;
        case Kind::box:
            if (first || c.caption != was.caption)
                static_cast<QGroupBox*>(w)->setTitle(button_text(shown(v, c)));
            break;
        case Kind::frame:
            if (first || c.bgcolor != was.bgcolor) {
                QPalette p = w->palette();
                p.setColor(QPalette::Window, qcolor(c.bgcolor));
                w->setPalette(p);
            }
            break;
        case Kind::list: {
            auto* l = static_cast<QListWidget*>(w);
            const QSignalBlocker block(l);
            if (first || c.rows != was.rows) {
                l->clear();
                for (const auto& r : c.rows) {
                    auto* item = new QListWidgetItem(qtext(std::string(shown_row(g_, r))), l);
                    item->setSizeHint(QSize(0, kListRow * z));
                }
            }
            if (first || c.rows != was.rows || c.selected != was.selected) {
                l->setCurrentRow(c.selected);
                // The view lays its rows out later, on a timer of its own, and paints only
                // what it was told changed: a repaint before that showed the rows of the
                // list before, wherever a new row did not cover an old one. The rows are
                // laid out now and the whole list painted with the window.
                l->doItemsLayout();
                l->viewport()->update();
                touched.push_back(l->viewport());
            }
            if (first || c.color != was.color || c.bgcolor != was.bgcolor) {
                QPalette p = l->palette();
                p.setColor(QPalette::Base, qcolor(c.bgcolor));
                p.setColor(QPalette::Text, qcolor(c.color));
                l->setPalette(p);
            }
            break;
        }
        case Kind::image:
        case Kind::icon:
        case Kind::timer:
            break;
    }
    if (first || c.visible != was.visible) {
        w->setVisible(c.visible);
        // what lay under it shows through at once
        if (now && !first && !c.visible && w->parentWidget() && w->parentWidget()->isVisible())
            touched.push_back(w->parentWidget());
    }
    v.last = c;
    v.applied = true;
    v.untold = true;
    touched.push_back(w);
}

void Controls::sync(bool now, std::vector<QWidget*>& touched) {
    for (auto& v : views_) {
        if (!v->w) {
            if (!shows(*v)) continue;  // nothing to see of it yet
            make(*v);
            touched.push_back(v->w);
        }
        apply(*v, now, touched);
        if (v->untold) tell(*v);
        if (v->img && screen_.take_dirty(*v->img)) {
            if (calm_ && *v->img == Img::op_cg) {
                // the title's frames, calmly: a new one a third of a second after the last,
                // and never a blank one
                if (!v->held.isNull() && v->since.elapsed() < kCalmFrameMs) continue;
                if (!hold_title_frame(*v)) continue;
            }
            v->w->update();
            touched.push_back(v->w);
        }
    }
}

}  // namespace sol::ui
