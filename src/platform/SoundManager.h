#pragma once
// The game's music and sound effects: the music that already plays is not restarted, an effect
// can be held back for a while after it sounded, and two saved switches mute music or effects.

#include <string>

#include "core/Singleton.h"
#include "engine/scene/Node.h"
#include "math/AArray.h"

namespace Lib {

class SoundManager : public engine::Node, public Singleton<SoundManager> {
public:
    ~SoundManager() override;
    bool init() override;

    void preLoadSound(const std::string& file);
    void preLoadEffect(const char* file);
    void preLoadEffects(const char** files, int count);
    // Starts the music unless the same file already plays and no restart is asked for.
    void playSound(const std::string& file, float delay, bool restart);
    // Plays the current music, looping.
    void delayBgm();
    // Stops the music (its data stays loaded) and forgets its name.
    void stopSound();
    // Plays an effect; with an interval above 0 it stays silent until that much frame time has
    // passed since it last sounded.
    void playEffect(const std::string& file, bool loop, float interval);
    float getEffectInterval(const std::string& file) const;
    void addEffectInterval(const std::string& file, float interval);
    // Counts the effects' intervals down by the (uncapped) frame time.
    void onUpdate(float dt);

    // Volumes 0 to 1; a saved mute switch of 1 makes the volume 0.
    void setSoundVolume(float volume);
    void setEffectVolume(float volume);
    void setVolume(float volume);
    // Loads the mute switches and the saved volumes and applies them; every scene calls it when it
    // initialises.
    void sceneInit();
    // The saved volumes of music and effects, 0 to 100 % (100 until the player changes them): a
    // change is applied at once (unless muted) and saved.
    int getMusicPercent();
    int getEffectsPercent();
    void setMusicPercent(int percent);
    void setEffectsPercent(int percent);
    // The saved mute switches: a change is applied at once and saved, so it survives a restart.
    bool isMusicMuted();
    bool areEffectsMuted();
    void setMusicMuted(bool muted);
    void setEffectsMuted(bool muted);

    const std::string& getCurrentMusic() const { return currentMusic; }

private:
    // The mute switches and volumes as the store has them.
    void loadSaved();

    struct Interval {
        std::string name;
        float remaining;
    };
    Interval* findInterval(const std::string& file) const;

    AArray<Interval*> intervals;  // records owned, kept for the manager's life
    std::string currentMusic;
};

}  // namespace Lib
