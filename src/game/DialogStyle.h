#pragma once
// The look every dialog of a game shares: the panel and button pictures, their cap insets and
// the size of the text.

#include "engine/base/Types.h"

inline constexpr const char* kDialogPicture = "dialog.png";
inline constexpr const char* kButtonPicture = "button_green.png";
inline const engine::Rect kDialogInsets{10.0f, 10.0f, 44.0f, 44.0f};
inline constexpr int kDialogFontSize = 30;
