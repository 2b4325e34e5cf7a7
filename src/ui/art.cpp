#include "ui/art.h"

#include <QList>
#include <QPainter>

#ifdef SOLBERION_HAVE_ART
#include "builtin_art.h"
#endif

namespace sol::ui {
namespace {

// Stand-ins: a tinted tile per kind of plot, a red heart, a dark title card.
QImage stand_in(const char* name, QSize size) {
    if (size.isEmpty()) return {};  // no stand-in wanted: a button without its glyph
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    const QString n = QString::fromLatin1(name);
    if (n == QLatin1String("h_cg")) {
        static const char* heart[] = {" ## ## ", "#######", "#######",
                                      " ##### ", "  ###  ", "   #   "};
        for (int y = 0; y < 6 && y + 1 < img.height(); ++y)
            for (int x = 0; x < 7 && x + 1 < img.width(); ++x)
                if (heart[y][x] == '#') img.setPixel(x + 1, y + 1, qRgb(255, 0, 0));
        return img;
    }
    if (n.startsWith(QLatin1String("op"))) {
        QPainter p(&img);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(
            0, n == QLatin1String("op1") ? QColor(0x10, 0x10, 0x40) : QColor(0x30, 0x08, 0x30));
        sky.setColorAt(1, QColor(0, 0, 0));
        p.fillRect(img.rect(), sky);
        p.setPen(QColor(0x00, 0xFF, 0xFF));
        QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
        f.setPixelSize(size.height() / 6);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ソルベリオン"));
        return img;
    }
    QColor tint(0x60, 0x60, 0x60);
    if (n.startsWith(QLatin1String("house")))
        tint = QColor(0xC0, 0x80, 0x40);
    else if (n.startsWith(QLatin1String("ten")))
        tint = QColor(0xE0, 0xE0, 0xFF);
    else if (n.startsWith(QLatin1String("numa")))
        tint = QColor(0x30, 0x70, 0x50);
    else if (n.startsWith(QLatin1String("hatake")))
        tint = QColor(0x80, 0xC0, 0x30);
    else if (n.startsWith(QLatin1String("haka")))
        tint = QColor(0x80, 0x80, 0xA0);
    else if (n.startsWith(QLatin1String("muhou")))
        tint = QColor(0x90, 0x60, 0x30);
    QPainter p(&img);
    p.fillRect(img.rect().adjusted(1, 1, -1, -1), tint);
    return img;
}

}  // namespace

QImage builtin_image(const char* name, QSize fallback) {
#ifdef SOLBERION_HAVE_ART
    if (const auto* a = sol::art::find(name)) {
        // the picture over the program's own read-only copy of it, one byte a pixel with its
        // colours, with none made on the heap (the title's two are 26 kB each); drawing on it
        // would copy it first
        QImage img(a->pixels, a->width, a->height, a->stride, QImage::Format_Indexed8);
        img.setColorTable(QList<QRgb>(a->colours, a->colours + a->colour_count));
        return img;
    }
#endif
    return stand_in(name, fallback);
}

QImage builtin_glyph(const char* name) {
    QImage img = builtin_image(name, QSize()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qRed(line[x]) == 0 && qGreen(line[x]) == 0 && qBlue(line[x]) == 0) line[x] = 0;
    }
    return img;
}

}  // namespace sol::ui
