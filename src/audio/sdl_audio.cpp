#include "audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <filesystem>

#include "audio/sound_queue.h"
#include "core/files.h"

namespace sol {
namespace {

bool is_midi_bytes(const std::string& b) {
    return b.size() >= 4 && b.compare(0, 4, "MThd") == 0;
}

constexpr int kSoundChannel = 0;  // the game plays every wave on channel 0
constexpr int kChannels = 3;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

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
    MusicPtr music;
    std::string music_bytes;  // the tune's file, read whole; the mixer reads it while it plays

    Impl() {
        // Qt handles the desktop's signals; SDL must not take SIGINT and SIGTERM from it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        sdl = true;
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
        device = true;
        Mix_AllocateChannels(kChannels);
        std::string sf = SdlAudio::soundfont();
        if (!sf.empty()) Mix_SetSoundFonts(sf.c_str());
        queue = std::make_unique<audio::SoundQueue>(channel);
        g_queue.store(queue.get());
        Mix_ChannelFinished(on_channel_finished);
    }

    ~Impl() {
        if (device) {
            Mix_HaltMusic();
            music.reset();
            queue->clear();  // halting calls the finished callback: nothing may follow
            Mix_HaltChannel(-1);
            Mix_ChannelFinished(nullptr);
            g_queue.store(nullptr);
            queue.reset();
            Mix_CloseAudio();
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
    if (!impl_->device) return;
    // whatever played before stops, even when the new file cannot be played
    Mix_HaltMusic();
    impl_->music.reset();
    impl_->music_bytes.clear();
    FileRead f = read_file(path);
    if (!f.ok() || !is_midi_bytes(f.bytes)) return;
    std::string& bytes = impl_->music_bytes = std::move(f.bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    MusicPtr m(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
    if (!m) return;
    if (Mix_PlayMusic(m.get(), 1) != 0) return;  // once, no repetition
    impl_->music = std::move(m);
}

void SdlAudio::stop_music() {
    if (!impl_->device) return;
    Mix_HaltMusic();
    impl_->music.reset();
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
