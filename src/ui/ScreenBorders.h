#pragma once
// The strips along the lower and upper edge of every screen, drawn over the world.

namespace engine {
class Node;
}

// Adds "border_under.png" at the bottom and "border_upper.png" at the top of `scene`.
void addScreenBorders(engine::Node* scene);
