/*
 * Holds the one audio engine in use and implements the silent one, which keeps state and logs
 * calls instead of playing. Callers reach the engine through getInstance, and a platform replaces
 * it with setInstance.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {
// Created at the first call, so it is ready even for code that runs while other static objects are
// being built.
std::unique_ptr<AudioEngine>& backend() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudio>();
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() { return backend().get(); }

AudioEngine* AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // The assignment destroys the previous engine, so pointers obtained earlier from getInstance
    // must not be kept across it.
    backend() = engine ? std::move(engine) : std::make_unique<SilentAudio>();
    return backend().get();
}

void SilentAudio::record(const std::string& what, const std::string& file, bool loop, float volume) {
    calls_.push_back({what, file, loop, volume});
}

void SilentAudio::preloadBackgroundMusic(const std::string& file) { record("preloadMusic", file); }

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    playing_ = true;
    paused_ = false;
    record("playMusic", file, loop);
}

void SilentAudio::stopBackgroundMusic(bool releaseData) {
    // music_ keeps its name, so currentMusic still tells what played last.
    playing_ = false;
    paused_ = false;
    record("stopMusic");
}

void SilentAudio::pauseBackgroundMusic() {
    // Leaves playing_ alone, so resuming after a stop doesn't report music as playing.
    paused_ = true;
    record("pauseMusic");
}

void SilentAudio::resumeBackgroundMusic() {
    paused_ = false;
    record("resumeMusic");
}

void SilentAudio::setBackgroundMusicVolume(float volume) {
    // Clamped before it is logged: a request of 1.5 is recorded as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("musicVolume", "", false, musicVolume_);
}

void SilentAudio::preloadEffect(const std::string& file) { record("preloadEffect", file); }

void SilentAudio::playEffect(const std::string& file, bool loop) { record("playEffect", file, loop); }

void SilentAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("effectsVolume", "", false, effectsVolume_);
}

size_t SilentAudio::count(const std::string& what, const std::string& file) const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.what == what && (file.empty() || c.file == file);
    }));
}

}  // namespace engine
