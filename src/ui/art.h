// The pictures built into the window: the land icons, the heart, the title pictures and the
// title buttons' glyphs.
#pragma once
#include <QImage>

namespace sol::ui {

// The built-in picture of that name, or a plain stand-in of `fallback` size when the game
// was built without its art (a null image when `fallback` is empty).
QImage builtin_image(const char* name, QSize fallback);

}  // namespace sol::ui
