#include "ui/pad.h"

#include <SDL.h>

#include <QFileInfo>
#include <utility>

#include "core/window.h"

namespace sol::ui {

Pad::Pad(std::function<void(const std::string&)> press) : press_(std::move(press)) {
    // Qt handles the desktop's signals; SDL reads pads only, on no thread of its own
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    // a pad plugged in shows in the devices' folder: looked at then, never on a timer
    devices_.addPath(QStringLiteral("/dev/input"));
    connect(&devices_, &QFileSystemWatcher::directoryChanged, this, [this] { rescan(); });
    rescan();
}

Pad::~Pad() {
    close_pad();
    if (sdl_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Pad::close_pad() {
    timer_.stop();
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    pad_ = nullptr;
    down_.fill(false);
}

void Pad::rescan() {
    // SDL's pads are read only once there are devices to look at (a test's virtual one, or
    // the devices' folder): a machine without them never starts SDL's game controllers
    if (!sdl_ && (SDL_NumJoysticks() > 0 || QFileInfo::exists(QStringLiteral("/dev/input"))))
        sdl_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!sdl_) return;
    SDL_GameControllerUpdate();
    if (pad_ && SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(pad_))) return;
    close_pad();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (!pad_) continue;
        // what is held as it is found is not a press
        for (const PadButton& b : kPadButtons) {
            const SDL_GameControllerButton id = SDL_GameControllerGetButtonFromString(b.button);
            if (id != SDL_CONTROLLER_BUTTON_INVALID)
                down_[std::size_t(id)] =
                    SDL_GameControllerGetButton(static_cast<SDL_GameController*>(pad_), id) != 0;
        }
        timer_.start();
        return;
    }
}

void Pad::poll() {
    if (!pad_) return;
    auto* pad = static_cast<SDL_GameController*>(pad_);
    SDL_GameControllerUpdate();
    if (!SDL_GameControllerGetAttached(pad)) {
        close_pad();
        rescan();  // another one may be there
        return;
    }
    for (const PadButton& b : kPadButtons) {
        const SDL_GameControllerButton id = SDL_GameControllerGetButtonFromString(b.button);
        if (id == SDL_CONTROLLER_BUTTON_INVALID) continue;
        const bool down = SDL_GameControllerGetButton(pad, id) != 0;
        const bool pressed = down && !down_[std::size_t(id)];
        // taken before the press runs: its handler pauses, and the timer reads the pad
        // meanwhile, which must see the button as held, not pressed again
        down_[std::size_t(id)] = down;
        // a press, not a hold: a held button presses once, as a held key does
        if (pressed && press_) press_(b.key);
        if (pad_ != pad) return;  // unplugged while the press ran
    }
}

}  // namespace sol::ui
