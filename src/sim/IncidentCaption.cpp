/*
 * Builds the caption as a plain sprite; playing it changes nothing.
 */
#include "sim/IncidentCaption.h"

#include "world/GameSprite.h"

namespace IncidentCaption {

engine::Node* create(const char* picture) { return GameSprite::create(picture); }

void play(engine::Node*) {}

}  // namespace IncidentCaption
