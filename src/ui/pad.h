// A game controller over SDL's GameController: each button is a key of the control table
// (kPadButtons), handed to the window as a key press. With no pad attached nothing runs: the
// devices' folder is watched by the system, and only an attached pad is read, 60 times a
// second.
#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

namespace sol::ui {

class Pad : public QObject {
  public:
    // `press` gets the key of each button pressed (not held).
    explicit Pad(std::function<void(const std::string&)> press);
    ~Pad() override;
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    // Looks for a pad now (the devices' folder changed, or a test attached one).
    void rescan();
    // Reads the pad once: the buttons pressed since the last reading.
    void poll();
    bool attached() const { return pad_ != nullptr; }
    bool polling() const { return timer_.isActive(); }

  private:
    void close_pad();
    std::function<void(const std::string&)> press_;
    bool sdl_ = false;
    void* pad_ = nullptr;  // SDL_GameController
    std::array<bool, 32> down_{};
    QTimer timer_;
    QFileSystemWatcher devices_;
};

}  // namespace sol::ui
