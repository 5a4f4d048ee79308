#pragma once
// The UI gallery of `ekimae ui-gallery`: the toolkit laid out for looking and screenshots before
// the game's screens exist. Three sliders with their handles at different places stand at the
// top, one dialog in the middle (the next kind opens when one of its buttons is pressed), and
// outlined texts at the game's sizes, both caption animations and gauges at 0, 50 and 100 below.

#include <string>
#include <vector>

#include "scene/BaseScene.h"

class UIDialog;

class UiGalleryScene : public BaseScene {
public:
    enum class Dialog { None, Ok, YesNo, Choice };

    static UiGalleryScene* create(Dialog first);
    bool init(Dialog first);
    void onUpdate(float dt) override;

    UIDialog* getDialog() const { return dialog; }

private:
    void addSliders();
    void addTexts(bool japanese);
    void addCaptionsAndGauges();
    void openDialog(Dialog kind);
    void _answered(void* dialog);
    void riseCaption();

    UIDialog* dialog = nullptr;  // child while open
    Dialog shown = Dialog::None;
    int captionsRisen = 0;
};

// Reads "[--dialog ok|yesno|choice|none]"; the problem in one line, or "".
std::string parseUiGalleryArguments(const std::vector<std::string>& arguments, UiGalleryScene::Dialog& first);
