#include "ui/zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/settings.h"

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

constexpr const char* kZoomKey = "window/zoom";

}  // namespace

int largest_fitting_zoom(QSize avail) {
    for (int z = kMaxZoom; z > kMinZoom; --z)
        if (kLargest.width() * z <= avail.width() && kLargest.height() * z <= avail.height())
            return z;
    return kMinZoom;
}

int full_screen_zoom(QSize screen) {
    // the story window's 433 pixels are the widest, the main window's 317 the tallest
    const int z = std::min(screen.width() / 433, screen.height() / 317);
    return std::clamp(z, kMinZoom, kMaxZoom);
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
    const SettingRead kept = read_setting(settings_file(), kZoomKey);
    if (!kept.fault.empty()) std::fprintf(stderr, "solberion: %s\n", kept.fault.c_str());
    int saved = 0;
    if (kept.value) {
        const std::string& v = *kept.value;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), saved);
        if (ec == std::errc() && end == v.data() + v.size() && saved >= kMinZoom)
            return fitting_zoom(saved, avail);
    }
    return comfortable_zoom(avail);
}

void remember_zoom(int zoom) {
    if (env_zoom()) return;
    // written at once, never waiting on anything; a choice that cannot be kept still holds
    // for this run, and the player is told once
    const std::string why = write_setting(settings_file(), kZoomKey, std::to_string(zoom));
    static bool told = false;
    if (!why.empty() && !told) {
        told = true;
        std::fprintf(stderr, "solberion: 拡大率を保存できません (この回だけ使います): %s\n",
                     why.c_str());
    }
}

}  // namespace sol::ui
