/*
 * Fits a design area into an output by one uniform scale, and converts points both ways, flipping
 * y.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(const Size& output, const Size& design) {
    Letterbox box;
    box.output = output;
    box.design = design;
    if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) return box;
    box.scale = std::min(output.width / design.width, output.height / design.height);
    // Output 1000x600 with design 400x300 takes scale min(2.5, 2) = 2, so origin is (100, 0): side
    // borders only.
    box.origin = {(output.width - design.width * box.scale) / 2.0f, (output.height - design.height * box.scale) / 2.0f};
    return box;
}

Vec2 Letterbox::toDesign(const Vec2& p) const {
    return {(p.x - origin.x) / scale, design.height - (p.y - origin.y) / scale};
}

Vec2 Letterbox::toOutput(const Vec2& p) const {
    return {origin.x + p.x * scale, origin.y + (design.height - p.y) * scale};
}

}  // namespace engine
