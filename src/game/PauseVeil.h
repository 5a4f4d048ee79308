#pragma once
// What a paused game looks like: the station dimmed under a large "paused" mark and how to go on.
// It lies over the station and under the controls, which still answer while paused (the view, the
// floors and the slider for planning), and takes no touches itself.

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class PauseVeil : public engine::Node {
public:
    static PauseVeil* create(bool japanese);
    bool init(bool japanese);
    engine::Label* getMark() const { return mark; }

private:
    engine::Label* mark = nullptr;
};
