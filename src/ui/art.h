// The pictures built into the window: the land icons, the heart, the title pictures and the
// title buttons' glyphs.
#pragma once
#include <QImage>

namespace sol::ui {

// The built-in picture of that name, an 8-bit image with its colours over the program's own
// read-only copy, or a plain stand-in of `fallback` size when the game was built without its
// art (a null image when `fallback` is empty).
QImage builtin_image(const char* name, QSize fallback);

// A button's built-in glyph, its black background see-through so the button shows around
// it; a null image when the game was built without its art.
QImage builtin_glyph(const char* name);

}  // namespace sol::ui
