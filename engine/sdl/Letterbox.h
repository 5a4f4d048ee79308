#pragma once
// The show-all fit: the whole design area at its aspect ratio, centred, with borders.

#include "engine/base/Types.h"

namespace engine {

struct Letterbox {
    float scale = 1.0f;  // output units per design point
    Vec2 origin;         // top-left corner of the design area in the output (y down)
    Size output;
    Size design;

    static Letterbox fit(const Size& output, const Size& design);
    // A point of the output (y down, e.g. a mouse position) to design space (y up).
    Vec2 toDesign(const Vec2& outputPoint) const;
    // A design point to the output (y down).
    Vec2 toOutput(const Vec2& designPoint) const;
};

}  // namespace engine
