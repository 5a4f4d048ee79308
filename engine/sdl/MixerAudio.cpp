#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PosixFile.h"

namespace engine {

namespace {
// Far above the game's longest music track; SDL_mixer decodes effects whole into memory.
constexpr std::size_t kMaxSoundFileBytes = std::size_t(64) << 20;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#ifndef __EMSCRIPTEN__
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library writes a screenful of its own lines to stderr before SDL
// gives up, and SDL offers no way to quiet it: its error handler is set here instead (SDL loads
// the same library later). Our own line says what happened.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaMessage);
    }
    // The library stays loaded: it keeps the handler, and SDL uses it.
}
#endif
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
#ifndef __EMSCRIPTEN__
    // A browser has no ALSA, and loading libraries at run time would abort the page.
    quietAlsa();
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound device: playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("no sound device: playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : effects_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportOnce(const std::string& file, const std::string& path, const std::string& problem) {
    if (reported_.insert(file).second) {
        log("sound %s: %s", quotedForLog(path.empty() ? file : path, kLongestLoggedPath).c_str(), problem.c_str());
    }
}

// The full path of a sound that may be loaded, or "" after reporting why not.
std::string MixerAudio::loadablePath(const std::string& file) {
    const FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, path, files->describeMissing(file));
        return "";
    }
    std::string tooLarge;
    if (!posix::fitsSizeLimit(path, kMaxSoundFileBytes, tooLarge)) {
        reportOnce(file, path, tooLarge);
        return "";
    }
    return path;
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (music_ && file == musicFile_) return music_;
    const std::string path = loadablePath(file);
    if (path.empty()) return nullptr;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        reportOnce(file, path, Mix_GetError());
        return nullptr;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = loaded;
    musicFile_ = file;
    return music_;
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
    if (auto it = effects_.find(file); it != effects_.end()) return it->second;
    const std::string path = loadablePath(file);
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!loaded && !path.empty()) reportOnce(file, path, Mix_GetError());
    // A failure is kept too, so that a missing effect is looked for only once.
    effects_.emplace(file, loaded);
    return loaded;
}

void MixerAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* track = music(file);
    if (!track) return;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_PlayMusic(track, loop ? -1 : 0);
}

void MixerAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void MixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }

void MixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool MixerAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void MixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void MixerAudio::preloadEffect(const std::string& file) { effect(file); }

void MixerAudio::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(effectsVolume_));
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace engine
