#pragma once
// The one font of all the game's text, a bare name found through the search paths.
inline constexpr const char* kGameFont = "rounded-mplus-1c-black-train.ttf";
