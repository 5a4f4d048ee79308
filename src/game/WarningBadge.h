#pragma once
// One waiting spot's warning as the player reads it: the count in the colour of the warning's
// step (with a pointer down at the spot, or an arrow glyph at the screen's edge) on a dark plate,
// and under it the passengers waiting there by train colour, each beside that colour's shape mark,
// so the player knows which train type the spot needs.

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

class WarningBadge : public engine::Node {
public:
    static constexpr int kColours = 3;

    static WarningBadge* create();
    bool init() override;
    // `headline` on the plate, `counts` the waiting of each train colour; with `pointer` a "▼" under
    // the plate whose tip is the badge's position, otherwise the plate is centred on it.
    void show(const std::string& headline, const engine::Color3B& colour, const int (&counts)[kColours], bool pointer);
    const std::string& getHeadline() const;
    const engine::Color3B& getHeadlineColour() const { return headlineColour; }
    const std::string& getCount(int colour) const;
    // The plate's size; the badge stands centred on its position or on its pointer's tip.
    const engine::Size& getPlateSize() const { return plateSize; }

private:
    engine::LayerColor* plate = nullptr;
    engine::Label* headline = nullptr;
    engine::Label* pointer = nullptr;
    engine::Node* marks[kColours] = {};
    engine::Label* counts[kColours] = {};
    engine::Size plateSize;
    engine::Color3B headlineColour;
};
