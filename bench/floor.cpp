// The floor the game's launch is measured against: an empty Qt 6 window of the game's size,
// built the same way, that opens SDL2_mixer and plays one MIDI tune with the same
// soundfont. SOLBERION_BENCH_EXIT=1 quits after the first paint; FLOOR_TIMER=1 keeps one
// 10 ms timer running, as the game's status refresh would if it never rested;
// SOLBERION_BENCH_CONTINUE=1 stops the tune after the first paint, as CONTINUE does;
// FLOOR_TITLE=1 and FLOOR_TUNE=1 are the floors of bench/idle_scenes.sh.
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
#include <string>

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

class Empty : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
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

class Picture : public QWidget {
  public:
    explicit Picture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void next() {
        img_.fill(QColor::fromHsv((n_ += 7) % 360, 255, 255));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), img_);
    }

  private:
    QImage img_{249, 249, QImage::Format_RGB32};
    int n_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Mix_Music* tune = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        Mix_AllocateChannels(3);
        std::error_code ec;
        auto sf = std::filesystem::canonical("/usr/share/sounds/sf2/default-GM.sf2", ec);
        if (!ec) Mix_SetSoundFonts(sf.c_str());
        const std::string mid =
            (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "dat" /
             "mar00.mid")
                .string();
        tune = Mix_LoadMUS(argc > 1 ? argv[1] : mid.c_str());
        // FLOOR_TUNE=1: the tune plays over and over, as a scene's tune does
        if (tune) Mix_PlayMusic(tune, env_on("FLOOR_TUNE") ? -1 : 1);
    }
    Empty w;
    w.setFixedSize(257, 317);
    w.setWindowTitle(QStringLiteral("floor"));
    QTimer timer;
    if (env_on("FLOOR_TIMER")) {
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start(10);
    }
    // FLOOR_TITLE=1: one 5 ms timer that draws a 249 x 249 image and paints it, as the title's
    // animation does on every tick
    Picture title(&w);
    title.setGeometry(4, 8, 249, 249);
    QTimer frames;
    if (env_on("FLOOR_TITLE")) {
        QObject::connect(&frames, &QTimer::timeout, &title, &Picture::next);
        frames.start(5);
    }
    w.show();
    return app.exec();
}
