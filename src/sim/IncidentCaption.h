#pragma once
// The caption shown over a quarrel or a fall. Until the game's caption sprite joins, the caption is
// its plain picture, without the caption's own animation.

namespace engine {
class Node;
}

namespace IncidentCaption {

// The caption of a picture ("telop_angry.png", "telop_slip.png"), or null when it is missing.
engine::Node* create(const char* picture);
// Starts the caption's animation once it is placed on its layer.
void play(engine::Node* caption);

}  // namespace IncidentCaption
