#pragma once
// The ground of a panel over a whole screen (the explanation pages, the settings): the screen
// dimmed, every touch behind it caught, and a plain panel of the given colour and size.

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Adds the veil, the touch catcher and the panel centred on `centre` to `owner`, in that order.
void addModalPanel(engine::Node* owner, const engine::Color4B& colour, const engine::Size& size, const engine::Vec2& centre);
