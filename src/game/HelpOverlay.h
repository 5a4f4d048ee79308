#pragma once
// The short list of the desktop's keys over a darkened game, behind F1 or "?".

#include "engine/scene/Node.h"

class HelpOverlay : public engine::Node {
public:
    static HelpOverlay* create(bool japanese);
    bool init(bool japanese);
    bool isShown() const { return isVisible(); }
};
