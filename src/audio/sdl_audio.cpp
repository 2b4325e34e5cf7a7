#include "audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "audio/sound_queue.h"
#include "io/files.h"

namespace sol {
namespace {

bool is_midi_bytes(const std::string& b) {
    return b.size() >= 4 && b.compare(0, 4, "MThd") == 0;
}

constexpr int kSoundChannel = 0;  // the game plays every wave on channel 0
constexpr int kChannels = 3;

// The tunes play through one synthesizer of our own, fed to the mixer as its music: the
// soundfont is read once, when the first tune is asked for, and a tune asked again starts
// over on a fresh player. (The mixer's own MIDI would read the whole soundfont again for
// every tune, and the title asks for its tune every second and a half.)
class Tunes {
  public:
    explicit Tunes(int rate) {
        // the synthesizer says nothing: a broken soundfont or tune is silence
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        if (!settings_) return;
        fluid_settings_setnum(settings_, "synth.sample-rate", rate);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        // as loud as the mixer's own MIDI at full music volume, which the waves were set beside
        fluid_settings_setnum(settings_, "synth.gain", 1.2);
        // the tune keeps time by the samples it is rendered into, never by a clock of its own
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
    }
    ~Tunes() {
        // the mixer no longer calls us: the device is closed, or the hook was taken off
        if (player_) delete_fluid_player(player_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }
    Tunes(const Tunes&) = delete;
    Tunes& operator=(const Tunes&) = delete;

    // Reads the soundfont the first time; false when there is none or it cannot be read.
    // Called before the mixer is given the hook, so nothing renders while it loads.
    bool ready(const std::string& soundfont) {
        if (tried_) return synth_ != nullptr;
        tried_ = true;
        if (!settings_ || soundfont.empty()) return false;
        synth_ = new_fluid_synth(settings_);
        if (synth_ && fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) {
            delete_fluid_synth(synth_);
            synth_ = nullptr;
        }
        return synth_ != nullptr;
    }

    // Stops the tune and cuts every note at once, as halting music does.
    void stop() {
        std::lock_guard lock(mutex_);
        drop_player();
    }

    // Plays a Standard MIDI File held in memory once, from its start.
    void play(const std::string& bytes) {
        std::lock_guard lock(mutex_);
        drop_player();
        player_ = new_fluid_player(synth_);
        if (!player_) return;
        // the player keeps its own copy of the file
        if (fluid_player_add_mem(player_, bytes.data(), bytes.size()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK)
            drop_player();
    }

    // The mixer's music hook, on the audio thread: 16-bit stereo samples, left first.
    static void render(void* self, Uint8* stream, int len) {
        static_cast<Tunes*>(self)->render(reinterpret_cast<Sint16*>(stream),
                                          len / int(sizeof(Sint16)));
    }

  private:
    void drop_player() {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
            player_ = nullptr;
        }
        if (synth_) fluid_synth_all_sounds_off(synth_, -1);
    }

    void render(Sint16* out, int samples) {
        std::fill(out, out + samples, Sint16(0));
        std::lock_guard lock(mutex_);
        if (!synth_) return;
        const bool ringing = fluid_synth_get_active_voice_count(synth_) > 0;
        if (player_ && !ringing && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
            delete_fluid_player(player_);  // the tune is over and its last notes have rung out
            player_ = nullptr;
        }
        if (!player_ && !ringing) return;  // nothing to hear
        fluid_synth_write_s16(synth_, samples / 2, out, 0, 2, out, 1, 2);
        const int v = volume_.load();
        if (v < 100)
            for (int i = 0; i < samples; ++i) out[i] = Sint16(out[i] * v / 100);
    }

  public:
    // The tunes' volume, 0..100, heard from the next samples rendered on.
    void set_volume(int v) { volume_.store(std::clamp(v, 0, 100)); }

  private:
    bool tried_ = false;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;  // the tune playing, or done and ringing out
    std::mutex mutex_;                  // the audio thread renders, the game asks
    std::atomic<int> volume_{100};
};

// The mixer's finished callback is a plain function: it reaches the queue through this.
std::atomic<audio::SoundQueue*> g_queue{nullptr};

void on_channel_finished(int channel) {
    if (channel != kSoundChannel) return;
    if (audio::SoundQueue* q = g_queue.load()) q->finished();
}

struct MixChannel : audio::Channel {
    bool start(void* chunk) override {
        return Mix_PlayChannel(kSoundChannel, static_cast<Mix_Chunk*>(chunk), 0) == kSoundChannel;
    }
    void free(void* chunk) override { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); }
};

}  // namespace

struct SdlAudio::Impl {
    bool sdl = false;  // SDL's audio subsystem is up
    bool device = false;
    MixChannel channel;
    std::unique_ptr<audio::SoundQueue> queue;
    std::unique_ptr<Tunes> tunes;
    bool hooked = false;  // the mixer renders the tunes as its music

    Impl() {
        // Qt handles the desktop's signals; SDL must not take SIGINT and SIGTERM from it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        sdl = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
        device = true;
        Mix_AllocateChannels(kChannels);
        int rate = 44100, channels = 2;
        Uint16 format = MIX_DEFAULT_FORMAT;
        Mix_QuerySpec(&rate, &format, &channels);
        // SDL converts the mixer's 16-bit stereo for any device; the rate is read back all the same
        if (format == AUDIO_S16SYS && channels == 2) tunes = std::make_unique<Tunes>(rate);
        queue = std::make_unique<audio::SoundQueue>(channel);
        g_queue.store(queue.get());
        Mix_ChannelFinished(on_channel_finished);
    }

    ~Impl() {
        if (device) {
            if (hooked)
                Mix_HookMusic(nullptr, nullptr);  // under the mixer's lock: no render follows
            queue->clear();  // halting calls the finished callback: nothing may follow
            Mix_HaltChannel(-1);
            Mix_ChannelFinished(nullptr);
            g_queue.store(nullptr);
            queue.reset();
            Mix_CloseAudio();
            tunes.reset();
        }
        if (sdl) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}
SdlAudio::~SdlAudio() = default;

bool SdlAudio::open() const {
    return impl_->device;
}

bool SdlAudio::sound_busy() const {
    return impl_->queue && impl_->queue->busy();
}

void SdlAudio::play_sound(const std::string& path) {
    if (!impl_->device) return;
    // read through the game's one door: a FIFO or an endless file is silence, never a hang
    const FileRead f = read_file(path);
    if (!f.ok()) return;
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return;  // missing or unreadable: silence
    impl_->queue->request(chunk);
}

void SdlAudio::play_music(const std::string& path) {
    Impl& d = *impl_;
    if (!d.tunes) return;
    // whatever played before stops, even when the new file cannot be played
    if (d.hooked) d.tunes->stop();
    const FileRead f = read_file(path);
    if (!f.ok() || !is_midi_bytes(f.bytes)) return;
    if (!d.hooked) {
        if (!d.tunes->ready(soundfont())) return;
        Mix_HookMusic(&Tunes::render, d.tunes.get());
        d.hooked = true;
    }
    d.tunes->play(f.bytes);  // once, no repetition
}

void SdlAudio::set_volume(int music, int sound) {
    Impl& d = *impl_;
    if (!d.device) return;
    // the waves through the mixer's own channel volume, 0..128
    Mix_Volume(kSoundChannel, std::clamp(sound, 0, 100) * MIX_MAX_VOLUME / 100);
    if (d.tunes) d.tunes->set_volume(music);
}

void SdlAudio::stop_music() {
    if (impl_->hooked) impl_->tunes->stop();
}

std::string SdlAudio::soundfont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* p :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        fs::path real = fs::canonical(p, ec);  // the default is a link through alternatives
        if (!ec && fs::is_regular_file(real, ec)) return real.string();
    }
    return {};
}

bool SdlAudio::is_midi(const std::string& path) {
    const FileRead f = read_file(path);
    return f.ok() && is_midi_bytes(f.bytes);
}

}  // namespace sol
