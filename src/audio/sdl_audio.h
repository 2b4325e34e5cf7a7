// Sound and music over SDL2_mixer: waves queued on one channel, MIDI tunes rendered by one
// FluidSynth synthesizer with the General MIDI soundfont and mixed in as the music. Without
// a sound card, or with a missing or broken file, it stays silent and never reports anything.
#pragma once
#include <memory>
#include <string>

#include "core/ports.h"

namespace sol {

class SdlAudio : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play_sound(const std::string& path) override;
    void play_music(const std::string& path) override;
    void stop_music() override;

    // The volumes of the tunes and of the waves, 0 (silent) to 100 (as the game sounds).
    void set_volume(int music, int sound);

    // Whether a device is open (false: every request is silent).
    bool open() const;
    // Whether a wave plays or waits on the sound channel.
    bool sound_busy() const;

    // The soundfont the tunes use: Debian's General MIDI default, or empty when none is there.
    static std::string soundfont();
    // A Standard MIDI File starts with "MThd"; anything else would "load" and play silence.
    static bool is_midi(const std::string& path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sol
