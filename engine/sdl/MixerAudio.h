#pragma once
// Sound through SDL_mixer: one streamed music track and effects decoded once and kept, with
// separate volumes. A file that cannot be found or decoded plays nothing and is logged once.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioEngine {
public:
    // Opens the sound device; null (with a log line) when there is none, so that the caller keeps
    // the silent backend.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file, bool loop) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    MixerAudio() = default;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    void reportOnce(const std::string& file, const std::string& path, const std::string& problem);
    std::string loadablePath(const std::string& file);

    std::string musicFile_;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> reported_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
