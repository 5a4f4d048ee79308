#pragma once
// The window's icon: a passenger of the station sheet on a square of clear pixels.

#include <optional>

#include "engine/cache/ImageLoader.h"

// Nothing when the sheet cannot be read (the window then keeps the system's icon).
std::optional<engine::Image> makeWindowIcon();
