#pragma once
// Sound: one background music track and short effects, with separate volumes (0 to 1).
// The desktop backend plays through SDL_mixer; the silent backend (the default) plays nothing
// and records what it was asked, so tests can read it.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    // The backend in use; silent until a platform installs another.
    static AudioEngine* getInstance();
    // Installs a backend (null restores a fresh silent one) and returns it.
    static AudioEngine* setInstance(std::unique_ptr<AudioEngine> engine);

    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; its data stays loaded unless asked to release it.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playEffect(const std::string& file, bool loop) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
};

class SilentAudio : public AudioEngine {
public:
    struct Call {
        std::string what;  // "preloadMusic", "playMusic", "stopMusic", "pauseMusic", "resumeMusic",
                           // "musicVolume", "preloadEffect", "playEffect", "effectsVolume"
        std::string file;
        bool loop = false;
        float volume = 0.0f;
    };

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file, bool loop) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // How many calls of that kind (and, when given, for that file) were made.
    size_t count(const std::string& what, const std::string& file = "") const;
    const std::string& currentMusic() const { return music_; }

private:
    void record(const std::string& what, const std::string& file = "", bool loop = false, float volume = 0.0f);

    std::vector<Call> calls_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
