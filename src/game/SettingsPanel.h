#pragma once
// The settings, over any screen: music and effects volume, the two mute switches (the same saved
// switches as the M and N keys), the language (the system's, Japanese or English; a change shows
// from the next screen on), full screen where there is a window, and the explanation pages once
// more. Every change is applied and saved at once. Touch or click a control, or use the keys:
// Up/Down choose a control, Left/Right change it, Enter presses it, Escape closes. While it is
// shown it takes every touch and key. Closing hides it; the owner shows it again with open().

#include "engine/input/DesktopInput.h"
#include "engine/scene/Node.h"
#include "ui/CallbackDelegate.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine
class UIBtn;
class VolumeSlider;

class SettingsPanel : public engine::Node, public CallbackDelegate {
public:
    enum Row { kMusicVolume, kEffectsVolume, kMusicSwitch, kEffectsSwitch, kLanguage, kFullScreen, kTutorial, kClose, kRowCount };

    static SettingsPanel* create(bool japanese);
    bool init(bool japanese);
    // Shown with the saved values, the first control chosen.
    void open();
    bool isShown() const { return isVisible(); }
    void close(void* sender = nullptr);
    // Its keys while shown; true when the key was its own.
    bool handleKey(engine::Key key);

    Row getFocus() const { return focus; }
    // Null for a volume row, and for full screen where the window cannot switch.
    UIBtn* getButton(Row row) const { return buttons[row]; }
    VolumeSlider* getVolume(Row row) const { return row == kMusicVolume || row == kEffectsVolume ? volumes[row] : nullptr; }

private:
    void press(Row row);
    void change(Row row, int direction);
    void moveFocus(int direction);
    void showValues();
    void toggleMusic(void* sender);
    void toggleEffects(void* sender);
    void nextLanguage(void* sender);
    void toggleFullScreen(void* sender);
    void tutorialAgain(void* sender);
    UIBtn* addButton(Row row, float x, float y, float width, DelegateMethod method);

    bool japanese = false;
    Row focus = kMusicVolume;
    bool tutorialReset = false;
    VolumeSlider* volumes[2] = {};
    UIBtn* buttons[kRowCount] = {};
    engine::LayerColor* highlight = nullptr;
};
