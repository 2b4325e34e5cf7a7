#include "ui/qt_screen.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstring>

#include "io/files.h"
#include "ui/art.h"
#include "ui/form1.h"

namespace sol::ui {

QString qtext(const std::string& utf8) {
    QString s = QString::fromStdString(utf8);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {

QImage blank(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

}  // namespace

QFont zoomed_font(QFont f, int zoom) {
    if (f.pixelSize() > 0) {
        f.setPixelSize(f.pixelSize() * zoom);
    } else {
        f.setPointSizeF(f.pointSizeF() * zoom);
    }
    return f;
}

void zoom_message_box(QMessageBox& mb, int zoom) {
    if (zoom <= 1) return;
    mb.setFont(zoomed_font(mb.font(), zoom));
    // the icons at the zoom too
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    if (mb.icon() == QMessageBox::Question) icon = QStyle::SP_MessageBoxQuestion;
    if (mb.icon() == QMessageBox::Critical) icon = QStyle::SP_MessageBoxCritical;
    if (mb.icon() == QMessageBox::Warning) icon = QStyle::SP_MessageBoxWarning;
    const int side = mb.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &mb);
    mb.setIconPixmap(mb.style()->standardIcon(icon, nullptr, &mb).pixmap(side * zoom));
    for (QAbstractButton* b : mb.buttons()) b->setIconSize(b->iconSize() * zoom);
    // the text no narrower than at one: Qt holds a box's text to 500 pixels whatever its font
    const QFontMetrics fm(mb.font());
    int wide = 0;
    for (const QString& line : mb.text().split(QLatin1Char('\n')))
        wide = std::max(wide, fm.horizontalAdvance(line));
    wide += 2 * fm.averageCharWidth();
    // within the box's own hard limit (the screen less 480, at most 1000 pixels), less its
    // icon and margins: a longer line wraps
    const int screen_w = mb.screen() ? mb.screen()->availableGeometry().width() : 1000;
    wide = std::min(wide, std::min(screen_w - 480, 1000) - side * zoom - 6 * fm.averageCharWidth());
    if (auto* label = mb.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(wide);
}

QtScreen::QtScreen() {
    canvas(Img::h_cg).img = builtin_image("h_cg", {9, 8});
    canvas(Img::op_cg).img = blank({249, 249});
    canvas(Img::op1).img = builtin_image("op1", {208, 125});
    canvas(Img::op2).img = builtin_image("op2", {208, 125});
    // the play picture's and the story window's are made black when they are first drawn
    // on or read: until then their areas paint black without them (the title needs none)
    canvases_[std::size_t(Img::cg)].later = {120, 120};
    canvases_[std::size_t(Img::bak)].later = {10, 10};
    canvases_[std::size_t(Img::hai)].later = {300, 200};
    canvases_[std::size_t(Img::hai_bak)].later = {10, 10};
    canvases_[std::size_t(Img::kao)].later = {128, 128};
    canvases_[std::size_t(Img::kao_bak)].later = {10, 10};
}

QtScreen::Canvas& QtScreen::made(Img i) {
    Canvas& c = canvases_[static_cast<std::size_t>(i)];
    if (c.later.isValid()) {
        c.img = blank(c.later);
        c.later = QSize();
    }
    return c;
}

QtScreen::Canvas& QtScreen::canvas(Img i) {
    Canvas& c = made(i);
    // a built-in picture (one byte a pixel, over the program's own copy) becomes 32-bit RGB
    // once it is drawn on or handed out
    if (c.img.format() == QImage::Format_Indexed8)
        c.img = c.img.convertToFormat(QImage::Format_RGB32);
    return c;
}

void QtScreen::set_zoom(int zoom) {
    zoom_ = zoom;
    for (Canvas& c : canvases_) c.sharp = QImage();
}

void QtScreen::enlarge(Canvas& c, QRect r) {
    if (c.sharp.isNull()) return;
    r = r.intersected(c.img.rect());
    if (r == c.img.rect()) {
        c.sharp = QImage();  // nothing of the old texts is left
        return;
    }
    if (r.isEmpty()) return;
    const int z = zoom_;
    QPainter p(&c.sharp);
    p.drawImage(QRect(r.topLeft() * z, r.size() * z), c.img, r);
}

bool QtScreen::take_dirty(Img i) {
    Canvas& c = canvases_[static_cast<std::size_t>(i)];
    const bool d = c.dirty;
    c.dirty = false;
    return d;
}

void QtScreen::repaint() {
    if (form_) form_->sync(true);
}

void QtScreen::pause(int ms) {
    if (form_) form_->pause(ms);
}

bool QtScreen::load_picture(Img i, const std::string& path) {
    Canvas& c = canvas(i);
    // read through the game's one door: a FIFO or an endless file never reaches Qt
    const FileRead f = read_file(path);
    QImage img;
    bool ok = false;
    if (f.ok()) {
        const QByteArray bytes =
            QByteArray::fromRawData(f.bytes.data(), static_cast<qsizetype>(f.bytes.size()));
        // a bitmap is read by Qt's own reader of bitmaps, without asking every picture
        // plugin whether the bytes are theirs (which loads them all)
        QBuffer in;
        in.setData(bytes);
        QImageReader reader(&in, "BMP");
        reader.setAutoDetectImageFormat(false);
        ok = reader.read(&img);
        // anything else in a .bmp reads as it always has, by its contents
        if (!ok) ok = img.loadFromData(bytes, "BMP");
    }
    if (ok) {
        c.img = img.convertToFormat(QImage::Format_RGB32);
    } else {
        // a missing or broken picture leaves a small black one
        c.img = QImage(10, 10, QImage::Format_RGB32);
        c.img.fill(Qt::black);
    }
    c.dirty = true;
    c.sharp = QImage();
    return ok;
}

void QtScreen::set_brush(Img i, Color col) {
    canvas(i).brush = qcolor(col);
}

void QtScreen::set_pen(Img i, Color col, int width) {
    canvas(i).pen = qcolor(col);
    canvas(i).pen_width = width;
}

void QtScreen::fill_rect(Img i, Rect r) {
    Canvas& c = canvas(i);
    const QRect area = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
    {
        QPainter p(&c.img);
        p.fillRect(area, c.brush);
    }
    enlarge(c, area);
    c.dirty = true;
}

void QtScreen::rectangle(Img i, Rect r) {
    Canvas& c = canvas(i);
    QRect inside = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
    {
        QPainter p(&c.img);
        p.fillRect(inside, c.brush);
        if (c.pen_width > 0) {
            // the outline runs along the rectangle's last pixels inside (right, bottom
            // exclusive)
            QPen pen(c.pen, c.pen_width);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(inside.adjusted(0, 0, -1, -1));
        }
    }
    enlarge(c, inside.adjusted(-c.pen_width, -c.pen_width, c.pen_width, c.pen_width));
    c.dirty = true;
}

void QtScreen::move_to(Img i, int x, int y) {
    canvas(i).pos = QPoint(x, y);
}

void QtScreen::line_to(Img i, int x, int y) {
    Canvas& c = canvas(i);
    {
        QPainter p(&c.img);
        QPen pen(c.pen, c.pen_width);
        pen.setCapStyle(c.pen_width > 1 ? Qt::RoundCap : Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(c.pos, QPoint(x, y));
    }
    const int w = c.pen_width + 1;
    enlarge(c, QRect(c.pos, QPoint(x, y)).normalized().adjusted(-w, -w, w, w));
    c.pos = QPoint(x, y);
    c.dirty = true;
}

void QtScreen::text_out(Img i, int x, int y, const std::string& text, Color color, int size,
                        bool bold) {
    Canvas& c = canvas(i);
    // the game sizes these texts in points, at the 96 dots per inch of its desktop: the
    // footsteps' and the staff roll's 12 are 16 pixels
    const int px = (size > 0 ? size : 12) * 4 / 3;
    const QString s = qtext(text);
    // the text, its cell painted with the brush as the game's canvas does, on `img` at `z`
    // times the size
    const auto draw = [&](QImage& img, int z) {
        QPainter p(&img);
        QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
        f.setPixelSize(px * z);
        f.setBold(bold);
        p.setFont(f);
        QFontMetrics fm(f);
        p.fillRect(QRect(x * z, y * z, fm.horizontalAdvance(s), fm.height()), c.brush);
        p.setPen(qcolor(color));
        p.drawText(QPoint(x * z, y * z + fm.ascent()), s);
    };
    draw(c.img, 1);
    // at a zoom the text is drawn again on the enlargement, at the window's size
    if (zoom_ > 1) {
        if (c.sharp.isNull())
            c.sharp =
                c.img.scaled(c.img.size() * zoom_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        draw(c.sharp, zoom_);
    }
    c.dirty = true;
}

void QtScreen::stretch_copy(Img dst, Rect d, Img src, Rect s) {
    Canvas& dc = canvas(dst);
    // a copy of an image onto itself reads what was there before the copy began
    const QImage snapshot = dst == src ? dc.img.copy() : QImage();
    // a built-in picture is read as it stands, one byte a pixel, through its colours
    const QImage& from = dst == src ? snapshot : made(src).img;
    const bool indexed = from.format() == QImage::Format_Indexed8;
    const QList<QRgb> colours = indexed ? from.colorTable() : QList<QRgb>();
    QImage& to = dc.img;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    // a negative extent mirrors: walk the destination in its own direction
    const int nx = dw < 0 ? -dw : dw, ny = dh < 0 ? -dh : dh;
    const int asw = sw < 0 ? -sw : sw, ash = sh < 0 ? -sh : sh;
    const bool flip_x = (dw < 0) != (sw < 0), flip_y = (dh < 0) != (sh < 0);
    const int dx0 = dw < 0 ? d.right : d.left, dy0 = dh < 0 ? d.bottom : d.top;
    const int sx0 = sw < 0 ? s.right : s.left, sy0 = sh < 0 ? s.bottom : s.top;
    // the sizes read once: the title copies a whole frame 200 times a second
    const int to_w = to.width(), to_h = to.height(), from_w = from.width(), from_h = from.height();
    // which source column each destination column reads, worked out once for every row: the
    // destination columns inside the image, which are one run left to right from x0, each
    // with its source column, or -1 outside the source (nothing to copy there: black, as an
    // empty bitmap reads)
    from_x_.clear();
    int x0 = 0;
    for (int i = 0; i < nx; ++i) {
        const int x = dx0 + i;
        if (x < 0 || x >= to_w) continue;
        if (from_x_.empty()) x0 = x;
        int si = int((long long)i * asw / nx);
        if (flip_x) si = asw - 1 - si;
        const int sx = sx0 + si;
        from_x_.push_back(sx >= 0 && sx < from_w ? sx : -1);
    }
    // A row's pixels in the run depend only on the source row it reads, so a row that reads
    // the same source row as the row before (an enlargement's repeated rows) is that row
    // again, copied whole.
    const std::size_t run = from_x_.size();
    const int* const fx = from_x_.data();
    const bool all_inside =
        std::all_of(from_x_.begin(), from_x_.end(), [](int sx) { return sx >= 0; });
    uchar* const bits = from_x_.empty() ? nullptr : to.bits();
    const qsizetype stride = to.bytesPerLine();
    const QRgb* prev = nullptr;  // the last row written, and the source row it read
    int prev_sy = 0;
    for (int j = 0; bits && j < ny; ++j) {
        const int y = dy0 + j;
        if (y < 0 || y >= to_h) continue;
        int sj = int((long long)j * ash / ny);
        if (flip_y) sj = ash - 1 - sj;
        int sy = sy0 + sj;
        if (sy < 0 || sy >= from_h) sy = -1;
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        QRgb* const out = line + x0;
        if (prev && sy == prev_sy) {
            std::memcpy(out, prev + x0, run * sizeof(QRgb));
        } else if (sy < 0) {
            std::fill(out, out + run, QRgb(0xFF000000u));
        } else if (indexed) {
            const uchar* sline = from.constScanLine(sy);
            const QRgb* ct = colours.constData();
            for (std::size_t k = 0; k < run; ++k)
                out[k] = fx[k] >= 0 ? ct[sline[fx[k]]] : 0xFF000000u;
        } else if (const auto* sline = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
                   all_inside) {
            // four at a time: the title's frame is most of what the window does at the title
            std::size_t k = 0;
            for (; k + 4 <= run; k += 4) {
                out[k] = sline[fx[k]];
                out[k + 1] = sline[fx[k + 1]];
                out[k + 2] = sline[fx[k + 2]];
                out[k + 3] = sline[fx[k + 3]];
            }
            for (; k < run; ++k) out[k] = sline[fx[k]];
        } else {
            for (std::size_t k = 0; k < run; ++k) out[k] = fx[k] >= 0 ? sline[fx[k]] : 0xFF000000u;
        }
        prev = line;
        prev_sy = sy;
    }
    dc.dirty = true;
    if (dc.sharp.isNull()) return;
    const QRect to_rect =
        QRect(QPoint(d.left, d.top), QPoint(d.right - 1, d.bottom - 1)).normalized();
    if (dst == src && dw == sw && dh == sh && dw > 0 && dh > 0) {
        // a move within the image (the staff roll's scroll) moves the sharp texts with it
        const int z = zoom_;
        const QImage before = dc.sharp.copy(QRect(s.left * z, s.top * z, sw * z, sh * z));
        QPainter p(&dc.sharp);
        p.drawImage(QPoint(d.left * z, d.top * z), before);
        return;
    }
    enlarge(dc, to_rect);
}

bool QtScreen::box(Box kind, const std::string& text, bool default_no) {
    if (stopping_) {
        shown.push_back(text);
        return false;  // nobody is there to answer: No, and an OK box closes at once
    }
    if (scripted) {
        shown.push_back(text);
        if (on_box) on_box(text);
        if (kind != Box::question || answers.empty()) return true;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QWidget* parent = form_ && form_->isVisible() ? form_ : nullptr;
    if (form_) form_->dialog_begin();
    QMessageBox mb(parent);
    mb.setWindowModality(Qt::ApplicationModal);
    const Words* words = game ? game->words : nullptr;
    mb.setWindowTitle(QString::fromUtf8(tr(words, "ソルベリオン")));
    mb.setText(qtext(text));
    open_box_ = &mb;
    bool yes = true;
    if (kind == Box::question) {
        mb.setIcon(QMessageBox::Question);
        mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        mb.setDefaultButton(default_no ? QMessageBox::No : QMessageBox::Yes);
        // the game speaks its language in its boxes too
        mb.button(QMessageBox::Yes)->setText(QString::fromUtf8(tr(words, "はい(&Y)")));
        mb.button(QMessageBox::No)->setText(QString::fromUtf8(tr(words, "いいえ(&N)")));
        mb.setEscapeButton(QMessageBox::No);  // Escape and the close box answer No
    } else {
        mb.setIcon(kind == Box::error ? QMessageBox::Critical : QMessageBox::Information);
        mb.setStandardButtons(QMessageBox::Ok);
    }
    zoom_message_box(mb, zoom_);
    if (kind == Box::question) {
        yes = mb.exec() == QMessageBox::Yes;
    } else {
        mb.exec();
    }
    open_box_ = nullptr;
    if (form_) form_->dialog_end();
    return yes && !stopping_;
}

void QtScreen::stop() {
    stopping_ = true;
    if (open_box_) open_box_->done(QMessageBox::No);  // an OK box takes any answer as closed
}

bool QtScreen::ask(const std::string& text, bool default_no) {
    const bool yes = box(Box::question, text, default_no);
    if (on_answer) on_answer(yes);
    return yes;
}
bool QtScreen::confirm(const std::string& text) {
    return ask(text, false);
}
bool QtScreen::confirm_default_no(const std::string& text) {
    return ask(text, true);
}
void QtScreen::info(const std::string& text) {
    box(Box::info, text);
}
void QtScreen::error(const std::string& text) {
    box(Box::error, text);
}

}  // namespace sol::ui
