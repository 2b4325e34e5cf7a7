// The floor the game's window is measured against: a Qt 6 window of the game's size, built
// the same way, that opens SDL2_mixer and plays one MIDI tune with the same soundfont, and
// draws one Japanese label in the game's font, IPA P Gothic through the game's own font
// substitution (text is what the game must draw).
// SOLBERION_ZOOM=N makes it N times its size, as the game's zoom does. SOLBERION_BENCH_EXIT=1
// quits after the first paint; FLOOR_TIMER=1 keeps one 10 ms timer running, as the game's
// status refresh would if it never rested; SOLBERION_BENCH_CONTINUE=1 stops the tune after
// the first paint, as CONTINUE does; FLOOR_TITLE=1 and FLOOR_TUNE=1 are the floors of
// bench/idle_scenes.sh. FLOOR_TITLE=1 animates as the title does: every 5 ms one of two
// 208 x 125 pictures stretched into a 249 x 249 canvas (or the canvas filled black or white
// one tick in twenty each), the canvas painted at the zoom, and the tune played through the
// game's own synthesizer (sol::SdlAudio), op2.mid beside it asked for every 299 ticks as the title
// does.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/sdl_audio.h"
#include "ui/fonts.h"

namespace {

bool env_on(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

long long wall_ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int zoom() {
    const char* v = std::getenv("SOLBERION_ZOOM");
    const int z = v ? std::atoi(v) : 1;
    return z >= 1 && z <= 4 ? z : 1;
}

class Empty : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // one label, as the game's labels are drawn: its font, 12 pixels at 1x
        QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
        f.setPixelSize(12 * zoom());
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(8 * zoom(), 270 * zoom(), 240 * zoom(), 40 * zoom()), Qt::TextWordWrap,
                   QStringLiteral("夜の道を進め。すすむを押すたびに一メートル。"));
        if (painted_) return;
        painted_ = true;
        std::printf("title-painted %lld\n", wall_ns());
        std::fflush(stdout);
        if (env_on("SOLBERION_BENCH_EXIT")) QTimer::singleShot(0, [] { std::_Exit(0); });
        // the game's CONTINUE stops the title tune: so does the floor, at the same moment
        if (env_on("SOLBERION_BENCH_CONTINUE")) QTimer::singleShot(0, [] { Mix_HaltMusic(); });
    }

  private:
    bool painted_ = false;
};

// The title's picture area: two pictures stretched in turn into a canvas, painted at the zoom.
class Picture : public QWidget {
  public:
    explicit Picture(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int k = 0; k < 2; ++k)
            for (int y = 0; y < 125; ++y)
                for (int x = 0; x < 208; ++x)
                    pictures_[k].setPixel(x, y, qRgb((x * 5 + k * 90) & 255, (y * 3) & 255, 128));
        canvas_.fill(Qt::black);
    }
    void next() {
        ++n_;
        if (n_ % 10 == 0) {  // the title fills black one tick in twenty, white about as often
            canvas_.fill(n_ % 20 == 0 ? Qt::black : Qt::white);
        } else {
            stretch(pictures_[n_ % 2]);
        }
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), canvas_);
    }

  private:
    // nearest neighbour, as the game's stretched copy: each column's source worked out once,
    // then row by row
    void stretch(const QImage& from) {
        int cols[249];
        for (int i = 0; i < 249; ++i) cols[i] = int((long long)i * 208 / 249);
        for (int j = 0; j < 249; ++j) {
            auto* line = reinterpret_cast<QRgb*>(canvas_.scanLine(j));
            const auto* src =
                reinterpret_cast<const QRgb*>(from.constScanLine(int((long long)j * 125 / 249)));
            for (int i = 0; i < 249; ++i) line[i] = src[cols[i]];
        }
    }
    QImage pictures_[2] = {QImage(208, 125, QImage::Format_RGB32),
                           QImage(208, 125, QImage::Format_RGB32)};
    QImage canvas_{249, 249, QImage::Format_RGB32};
    int n_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sol::ui::install_fonts();  // the label in the game's own face, as the game draws it
    const bool title_floor = env_on("FLOOR_TITLE");
    const std::string mid =
        (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "dat" /
         "mar00.mid")
            .string();
    const std::string tune_file = argc > 1 ? argv[1] : mid;
    // the title starts its own tune over from the same folder
    const std::string retune =
        (std::filesystem::path(tune_file).parent_path() / "op2.mid").string();
    // the title's floor plays through the game's own synthesizer, as the title does
    std::unique_ptr<sol::SdlAudio> game_audio;
    Mix_Music* tune = nullptr;
    if (title_floor) {
        game_audio = std::make_unique<sol::SdlAudio>();
        game_audio->play_music(tune_file);
    } else {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Mix_AllocateChannels(3);
            std::error_code ec;
            auto sf = std::filesystem::canonical("/usr/share/sounds/sf2/default-GM.sf2", ec);
            if (!ec) Mix_SetSoundFonts(sf.c_str());
            tune = Mix_LoadMUS(tune_file.c_str());
            // FLOOR_TUNE=1: the tune plays over and over, as a scene's tune does
            if (tune) Mix_PlayMusic(tune, env_on("FLOOR_TUNE") ? -1 : 1);
        }
    }
    const int z = zoom();
    Empty w;
    w.setFixedSize(257 * z, 317 * z);
    w.setWindowTitle(QStringLiteral("floor"));
    QTimer timer;
    if (env_on("FLOOR_TIMER")) {
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start(10);
    }
    Picture title(&w);
    title.setGeometry(4 * z, 8 * z, 249 * z, 249 * z);
    QTimer frames;
    int ticks = 0;
    if (title_floor) {
        QObject::connect(&frames, &QTimer::timeout, [&] {
            title.next();
            // the title asks for its tune again every 299 ticks after the first 300
            if (++ticks == 300) {
                ticks = 1;
                game_audio->play_music(retune);
            }
        });
        frames.start(5);
    }
    w.show();
    return app.exec();
}
