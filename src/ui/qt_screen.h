// The screen port over Qt: the game's images as QImages with a canvas each (brush, pen,
// current point), the repaint and the pause of the window, and the three message boxes.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/ports.h"

class QMessageBox;

namespace sol::ui {

class TForm1;

class QtScreen : public Screen {
  public:
    QtScreen();
    // The window that paints the model and runs the pauses.
    void attach(TForm1* form) { form_ = form; }

    // The image of a canvas (made black now if it was not yet). A canvas not drawn on yet
    // may be a null image in on_screen: its area paints black.
    QImage& image(Img i) { return canvas(i).img; }
    // What the window shows of the image: the image itself, or, at a zoom, its enlargement
    // with the texts drawn on it sharp at that size, once a text has been drawn.
    const QImage& on_screen(Img i) const {
        const Canvas& c = canvases_[static_cast<std::size_t>(i)];
        return c.sharp.isNull() ? c.img : c.sharp;
    }
    // The window's zoom: texts drawn on the images from now on are kept sharp at it.
    void set_zoom(int zoom);
    // The zoom for the message boxes and the tooltips.
    int zoom() const { return zoom_; }
    // Whether the image was drawn on since the last call.
    bool take_dirty(Img i);

    void repaint() override;
    void pause(int ms) override;

    bool load_picture(Img img, const std::string& path) override;
    void set_brush(Img img, Color c) override;
    void set_pen(Img img, Color c, int width) override;
    void fill_rect(Img img, Rect r) override;
    void rectangle(Img img, Rect r) override;
    void move_to(Img img, int x, int y) override;
    void line_to(Img img, int x, int y) override;
    void text_out(Img img, int x, int y, const std::string& text, Color color, int size,
                  bool bold) override;
    void stretch_copy(Img dst, Rect d, Img src, Rect s) override;

    bool confirm(const std::string& text) override;
    bool confirm_default_no(const std::string& text) override;
    void info(const std::string& text) override;
    void error(const std::string& text) override;

    // Tests answer the boxes from a script instead of showing them: questions take the
    // answers in order (yes once they run out); every box's text is kept in `shown`.
    bool scripted = false;
    std::deque<bool> answers;
    std::vector<std::string> shown;
    std::function<void(const std::string&)> on_box;  // runs while a scripted box is "up"
    // The answer every question got, as it is given (for a recording of the game).
    std::function<void(bool)> on_answer;

    // The game whose language the boxes speak (nullptr: Japanese).
    const Game* game = nullptr;

    // A stop request (a logout, a kill from a terminal): the open box, if any, closes as
    // No (or OK), and every later box answers at once, questions with No.
    void stop();
    bool stopping() const { return stopping_; }

  private:
    struct Canvas {
        QImage img;
        QColor brush = Qt::white;
        QColor pen = Qt::black;
        int pen_width = 1;
        QPoint pos;
        bool dirty = false;
        QSize later;  // valid: the size of a black image not made yet
        // the image enlarged to the zoom with its texts drawn sharp, once a text is drawn at
        // a zoom above one; null otherwise
        QImage sharp;
    };
    // The canvas, its image made black now if it was not yet; `canvas` also makes a built-in
    // picture 32-bit RGB, as drawing and the window need, where `made` leaves it as it is.
    Canvas& made(Img i);
    Canvas& canvas(Img i);
    // Brings the sharp enlargement in line over `r` (image pixels) after a drawing; a drawing
    // over the whole image lets it go.
    void enlarge(Canvas& c, QRect r);
    enum class Box { question, info, error };
    bool box(Box kind, const std::string& text, bool default_no = false);
    // A question, its answer handed to on_answer.
    bool ask(const std::string& text, bool default_no);

    std::array<Canvas, 10> canvases_;
    // A stretched copy's source column for each destination column it writes (-1: none).
    std::vector<int> from_x_;
    TForm1* form_ = nullptr;
    QMessageBox* open_box_ = nullptr;
    int zoom_ = 1;
    bool stopping_ = false;
};

// A colour of the game as Qt's.
inline QColor qcolor(Color c) {
    return QColor::fromRgb(QRgb(0xFF000000u | (c & 0xFFFFFFu)));
}
// A message box drawn at the window's zoom: its text, buttons and icons, its text as wide as
// at one. Call once its text, icon and buttons are set.
void zoom_message_box(QMessageBox& mb, int zoom);
// A font `zoom` times the size of `f`.
QFont zoomed_font(QFont f, int zoom);
// A game text as Qt's: "\r" is a line break.
QString qtext(const std::string& utf8);

}  // namespace sol::ui
