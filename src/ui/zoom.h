// The window's zoom: the whole game drawn 1 to 4 times its size, pictures enlarged pixel for
// pixel and text drawn at the larger size. Only the renderer knows it: the window model, every
// rule and every transcript stay at one.
#pragma once
#include <QSize>

namespace sol::ui {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

// The largest zoom at which the game's largest windows (the main window with a box open, the
// story window), frame included, fit in `avail`; 1 when not even that fits.
int largest_fitting_zoom(QSize avail);

// The largest zoom at which both windows' client areas fit on a whole screen of `screen`
// logical pixels, with no frame: the zoom of full screen.
int full_screen_zoom(QSize screen);

// The zoom a first start takes on a screen whose free area is `avail` logical pixels (the
// desktop's scale factor already divided out): the main window about half the screen's
// height, never more than fits.
int comfortable_zoom(QSize avail);

// `wanted` within 1..4, brought down to the largest zoom that fits.
int fitting_zoom(int wanted, QSize avail);

// The zoom the game starts with: SOLBERION_ZOOM when set, else the one the player chose last
// time, else the comfortable one; always brought down to what fits.
int start_zoom(QSize avail);

// Keeps the player's choice for the next start; not when SOLBERION_ZOOM decides the zoom.
void remember_zoom(int zoom);

}  // namespace sol::ui
