// The game: the main window over the rules, with SDL2_mixer's sound and music.
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "app/record.h"
#include "app/settings.h"
#include "audio/sdl_audio.h"
#include "core/game.h"
#include "core/random.h"
#include "io/files.h"
#include "io/places.h"
#include "io/settings.h"
#include "screen/display.h"
#include "session/startup.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/pad.h"
#include "ui/qt_screen.h"
#include "ui/side_windows.h"
#include "ui/zoom.h"

namespace {

// The game's one generator, seeded from the clock at start-up.
struct ClockRandom : sol::SeededRandom {
    ClockRandom()
        : SeededRandom(static_cast<std::uint64_t>(
              std::chrono::system_clock::now().time_since_epoch().count())) {}
};

bool env_on(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// A desktop that logs out, or a kill from a terminal, closes the game as its close box
// would, so the hero is saved: an open box closes as No, the handler under it returns, and
// later boxes answer at once, nobody is there to read them. It is heard from the start, so
// a box of the start-up closes too.
int stop_pipe[2] = {-1, -1};
bool stop_requested = false;

void on_stop_signal(int) {
    const char b = 1;
    [[maybe_unused]] ssize_t n = ::write(stop_pipe[1], &b, 1);
}

void close_on_stop_signals(sol::ui::TForm1& form, sol::ui::QtScreen& screen, const bool& started) {
    if (::pipe(stop_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(stop_pipe[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, &screen, &started] {
        char b;
        [[maybe_unused]] ssize_t n = ::read(stop_pipe[0], &b, 1);
        stop_requested = true;
        if (started) {
            form.stop();
        } else {
            screen.stop();  // start-up goes on to its end, then main saves and quits
        }
    });
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

// Once, at start: where the hero is kept, so a player can find (and back up) the save.
void say_where_saved(const sol::Places& places, const sol::Game& g) {
    const std::string trouble = sol::prepare_saves(places);
    if (!trouble.empty()) std::fprintf(stderr, "solberion: %s\n", trouble.c_str());
    std::fprintf(stderr, "solberion: %s\n",
                 g.say("セーブファイル: {file}", {{"file", g.save_file().string()}}).c_str());
}

long long wall_ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ソルベリオン"));
    sol::ui::install_fonts();

    // solberion [--record FILE] [--lang ja|en]
    std::string record_file;
    bool record = false;
    std::optional<sol::Lang> lang;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--record" && i + 1 < argc) {
            record = true;
            record_file = argv[++i];
        } else if (a == "--lang" && i + 1 < argc && sol::lang_named(argv[i + 1])) {
            lang = sol::lang_named(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: solberion [--record FILE] [--lang ja|en]\n");
            return 2;
        }
    }
    sol::Recorder recorder;
    if (record) {
        const std::string why = recorder.open(record_file);
        if (!why.empty()) {
            std::fprintf(stderr, "solberion: cannot record: %s\n", why.c_str());
            return 2;
        }
    }

    // the content lies beside the executable (or in the installed data folder), wherever
    // the game was started from; the folder's name is taken as the system's bytes, whatever
    // its encoding
    const sol::Places places = sol::find_places(sol::executable_folder());
    sol::ignore_file_size_signal();
    // a line to a closed standard error (a terminal gone, `| head`) is no reason to end
    // without saving
    std::signal(SIGPIPE, SIG_IGN);

    ClockRandom rng;
    sol::SdlAudio audio;
    sol::ui::QtScreen screen;
    sol::Game g(rng, screen, audio, places.root);
    g.slot.folder = places.saves;
    screen.game = &g;
    if (const std::string why = sol::set_language(g, sol::ui::start_language(lang)); !why.empty())
        std::fprintf(stderr, "solberion: %s\n", why.c_str());
    if (!places.fault.empty()) {
        std::fprintf(stderr, "solberion: %s\n", places.fault.c_str());
        g.error(places.fault);
        return 1;
    }
    say_where_saved(places, g);
    sol::ui::TForm1 form(g, screen);
    bool started = false;
    close_on_stop_signals(form, screen, started);

    sol::FolderLock lock;
    if (sol::another_copy_quits(g, lock) || stop_requested) return 0;
    sol::FormCreate(g);
    if (g.startup_failed) return 1;  // the error box has told why; nothing is saved
    if (g.quit_at_start) return 0;   // the player chose to quit rather than play unsaved
    if (stop_requested) return sol::FormClose(g) ? 0 : 1;  // what was read, written back
    if (recorder.is_open()) {
        recorder.started(g, rng.state());
        form.record_to(&recorder);
        screen.on_answer = [&recorder](bool yes) { recorder.answer(yes); };
        std::fprintf(stderr, "solberion: %s\n",
                     g.say("記録しています: {file}", {{"file", record_file}}).c_str());
    }

    // For the launch benchmark: say when the title was first painted, then quit, or go on
    // into play as CONTINUE would.
    // The idle benchmark: stay at the title, or CONTINUE and play a scene up to its first OK.
    const bool bench_exit = env_on("SOLBERION_BENCH_EXIT");
    const bool bench_continue = env_on("SOLBERION_BENCH_CONTINUE");
    const bool bench_title = env_on("SOLBERION_BENCH_TITLE");
    const char* bench_story = std::getenv("SOLBERION_BENCH_STORY");
    const int scene = bench_story ? std::atoi(bench_story) : 0;
    if (bench_exit || bench_continue || bench_title || scene > 0) {
        form.on_title_painted = [&] {
            std::printf("title-painted %lld\n", wall_ns());
            std::fflush(stdout);
            if (bench_exit) {
                QTimer::singleShot(0, &app, [] { std::_Exit(0); });
            } else if (bench_continue || scene > 0) {
                QTimer::singleShot(0, &form, [&] {
                    form.press("BitBtn2");
                    if (scene > 0) form.run([&] { sol::play_story(g, scene); });
                });
            }
        };
    }
    started = true;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        form.set_zoom(sol::ui::start_zoom(s->availableGeometry().size()));
    form.on_zoom = sol::ui::remember_zoom;
    // the player's settings, and the windows that change them
    sol::ui::SettingsKeeper settings(form, g, &audio, sol::settings_file());
    settings.apply();
    const std::string save_file = g.save_file().string();
    form.on_command = [&](sol::Command c) {
        if (c == sol::Command::settings) settings.open_settings();
        if (c == sol::Command::help) settings.open_help(save_file);
    };
    // the first start offers calm display once the title shows; never for a benchmark, nor
    // where nobody sees the window
    const bool bench = bench_exit || bench_continue || bench_title || scene > 0;
    if (!settings.settings().calm_offered && !bench &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        form.on_title_painted = [&] {
            QTimer::singleShot(0, &form, [&] { settings.offer_calm(); });
        };
    }
    // a game controller plays through the same keys; looked for once the window is up, so
    // that the start never waits on the devices
    std::unique_ptr<sol::ui::Pad> pad;
    QTimer::singleShot(500, &form, [&] {
        pad =
            std::make_unique<sol::ui::Pad>([&form](const std::string& key) { form.pad_key(key); });
    });
    form.start();
    const int status = app.exec();
    pad.reset();
    return status;
}
