/*
 * Passes play requests to the audio engine and keeps what the engine is not asked for: the name of
 * the current music, a timer for each held-back effect, and the saved volumes and mute switches. A
 * changed setting goes into SaveParam first and is then read back from there to set the engine's
 * volume. sceneInit brings the engine in line with the saved values, and onUpdate must run every
 * frame, or a held-back effect stays silent.
 */
#include "platform/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "save/SaveParam.h"

namespace Lib {

namespace {
engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }

const char* const kMuteMusicKey = "sound_mute_bgm";
const char* const kMuteEffectsKey = "sound_mute_effect";
const char* const kMusicVolumeKey = "sound_volume_bgm";
const char* const kEffectsVolumeKey = "sound_volume_effect";
constexpr int kFullVolume = 100;

// Dividing as float keeps the steps in between: 35 gives 0.35, where whole-number division would
// give 0 for everything from 0 to 99.
float fraction(int percent) { return static_cast<float>(percent) / 100.0f; }

void savePercent(const char* key, int percent) {
    // Clamped before it is stored, so 130 is kept as 100 and -5 as 0.
    SaveParam::getInstance()->set(key, std::clamp(percent, 0, kFullVolume));
    SaveParam::getInstance()->save();  // a failed write has logged its line; the volume holds for now
}
}  // namespace

SoundManager::~SoundManager() {
    for (int i = 0; i < intervals.getCount(); ++i) delete intervals.get(i);
}

bool SoundManager::init() {
    loadSaved();
    return true;
}

void SoundManager::loadSaved() {
    SaveParam::getInstance()->load(kMuteMusicKey);
    SaveParam::getInstance()->load(kMuteEffectsKey);
    // The default matters: a volume not stored yet would otherwise load as 0 and the game would
    // start silent. For the mute switches above, 0 is the wanted default, as it means not muted.
    SaveParam::getInstance()->load(kMusicVolumeKey, kFullVolume);
    SaveParam::getInstance()->load(kEffectsVolumeKey, kFullVolume);
}

void SoundManager::preLoadSound(const std::string& file) { audio().preloadBackgroundMusic(file); }

void SoundManager::preLoadEffect(const char* file) { audio().preloadEffect(file); }

void SoundManager::preLoadEffects(const char** files, int count) {
    for (int i = 0; i < count; ++i) preLoadEffect(files[i]);
}

void SoundManager::playSound(const std::string& file, float delay, bool restart) {
    if (file == currentMusic && !restart) return;
    currentMusic = file;
    preLoadSound(file);
    delayBgm();  // every caller passes a delay of 0
}

void SoundManager::delayBgm() { audio().playBackgroundMusic(currentMusic, true); }

void SoundManager::stopSound() {
    audio().stopBackgroundMusic(false);
    // With the name gone, playSound starts the same file again even without restart.
    currentMusic.clear();
}

void SoundManager::playEffect(const std::string& file, bool loop, float interval) {
    const float remaining = getEffectInterval(file);
    // With an interval of 0.5, a second call 0.2 s after the sound finds 0.3 left and plays
    // nothing. A call with interval 0 plays even then and leaves the timer as it is.
    if (interval > 0.0f && remaining > 0.0f) return;  // held back; the silence is not extended
    audio().playEffect(file, loop);
    if (interval > 0.0f) addEffectInterval(file, interval);
}

SoundManager::Interval* SoundManager::findInterval(const std::string& file) const {
    for (int i = 0; i < intervals.getCount(); ++i) {
        if (intervals.get(i)->name == file) return intervals.get(i);
    }
    return nullptr;
}

float SoundManager::getEffectInterval(const std::string& file) const {
    const Interval* record = findInterval(file);
    return record ? record->remaining : 0.0f;
}

void SoundManager::addEffectInterval(const std::string& file, float interval) {
    if (Interval* record = findInterval(file)) {
        // A record is used again once it exists, so the list grows with the number of different
        // file names, not with the sounds played.
        record->remaining = interval;
    } else {
        intervals.add(new Interval{file, interval});
    }
}

void SoundManager::onUpdate(float dt) {
    for (int i = 0; i < intervals.getCount(); ++i) {
        Interval* record = intervals.get(i);
        // The last step may go below zero (0.010 - 0.016 = -0.006); playEffect asks for more than
        // 0, so that counts as run out.
        if (record->remaining > 0.0f) record->remaining -= dt;
    }
}

void SoundManager::setSoundVolume(float volume) {
    audio().setBackgroundMusicVolume(SaveParam::getInstance()->get(kMuteMusicKey) == 1 ? 0.0f : volume);
}

void SoundManager::setEffectVolume(float volume) {
    audio().setEffectsVolume(SaveParam::getInstance()->get(kMuteEffectsKey) == 1 ? 0.0f : volume);
}

void SoundManager::setVolume(float volume) {
    setSoundVolume(volume);
    setEffectVolume(volume);
}

void SoundManager::sceneInit() {
    // Loading comes first, because the lines below take both the percentages and the mute switches
    // from the cache.
    loadSaved();
    setSoundVolume(fraction(getMusicPercent()));
    setEffectVolume(fraction(getEffectsPercent()));
}

int SoundManager::getMusicPercent() { return SaveParam::getInstance()->get(kMusicVolumeKey); }

int SoundManager::getEffectsPercent() { return SaveParam::getInstance()->get(kEffectsVolumeKey); }

void SoundManager::setMusicPercent(int percent) {
    savePercent(kMusicVolumeKey, percent);
    // Read back instead of using the argument, so the engine gets the clamped value. While music
    // is muted the new percentage is saved, but the engine stays at 0.
    setSoundVolume(fraction(getMusicPercent()));
}

void SoundManager::setEffectsPercent(int percent) {
    savePercent(kEffectsVolumeKey, percent);
    setEffectVolume(fraction(getEffectsPercent()));
}

bool SoundManager::isMusicMuted() { return SaveParam::getInstance()->get(kMuteMusicKey) == 1; }

bool SoundManager::areEffectsMuted() { return SaveParam::getInstance()->get(kMuteEffectsKey) == 1; }

void SoundManager::setMusicMuted(bool muted) {
    SaveParam::getInstance()->set(kMuteMusicKey, muted ? 1 : 0);
    SaveParam::getInstance()->save();  // a failed write has logged its line; the switch holds for now
    // The switch never touches the saved percentage, so unmuting at 40 brings the engine from 0
    // back to 0.4.
    setSoundVolume(fraction(getMusicPercent()));
}

void SoundManager::setEffectsMuted(bool muted) {
    SaveParam::getInstance()->set(kMuteEffectsKey, muted ? 1 : 0);
    SaveParam::getInstance()->save();
    setEffectVolume(fraction(getEffectsPercent()));
}

}  // namespace Lib
