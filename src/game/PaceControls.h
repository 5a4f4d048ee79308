#pragma once
// The pause and speed buttons beside the quit button (for players without a keyboard) and the
// mark that says the game is paused or fast ("paused", "×2", "×3"). The buttons call back into
// the game scene, which owns the pace; the mark follows it with refresh().

#include "engine/scene/Node.h"
#include "ui/CallbackDelegate.h"

namespace engine {
class Label;
}

class PlayPace;
class UIBtn;

class PaceControls : public engine::Node {
public:
    static PaceControls* create(CallbackDelegate* receiver, DelegateMethod onPause, DelegateMethod onSpeed,
                                bool japanese);
    bool init(CallbackDelegate* receiver, DelegateMethod onPause, DelegateMethod onSpeed, bool japanese);
    // Shows the pace as it stands now.
    void refresh(const PlayPace& pace);

    UIBtn* getPauseButton() const { return pauseButton; }
    UIBtn* getSpeedButton() const { return speedButton; }
    engine::Label* getMark() const { return mark; }

private:
    UIBtn* pauseButton = nullptr;
    UIBtn* speedButton = nullptr;
    engine::Label* mark = nullptr;
    bool japanese = false;
};
