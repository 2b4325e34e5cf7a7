#include "ui/zoom.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sol::ui {
namespace {

// The story window's 433 pixels are the widest, the main window's 317 the tallest; the
// window frame adds 6 and 25, as the game reckons its outer size.
constexpr QSize kLargest{433 + 6, 317 + 25};
constexpr QSize kMain{257 + 6, 317 + 25};

const char* env_zoom() {
    const char* v = std::getenv("SOLBERION_ZOOM");
    return v && *v ? v : nullptr;
}

QSettings settings() {
    return QSettings(QStringLiteral("solberion"), QStringLiteral("solberion"));
}

}  // namespace

int largest_fitting_zoom(QSize avail) {
    for (int z = kMaxZoom; z > kMinZoom; --z)
        if (kLargest.width() * z <= avail.width() && kLargest.height() * z <= avail.height())
            return z;
    return kMinZoom;
}

int comfortable_zoom(QSize avail) {
    const int z = int(std::lround(0.55 * avail.height() / kMain.height()));
    return fitting_zoom(z, avail);
}

int fitting_zoom(int wanted, QSize avail) {
    return std::clamp(wanted, kMinZoom, largest_fitting_zoom(avail));
}

int start_zoom(QSize avail) {
    if (const char* v = env_zoom()) return fitting_zoom(std::atoi(v), avail);
    bool ok = false;
    const int saved = settings().value(QStringLiteral("window/zoom")).toInt(&ok);
    if (ok && saved >= kMinZoom) return fitting_zoom(saved, avail);
    return comfortable_zoom(avail);
}

void remember_zoom(int zoom) {
    if (env_zoom()) return;
    settings().setValue(QStringLiteral("window/zoom"), zoom);
}

}  // namespace sol::ui
