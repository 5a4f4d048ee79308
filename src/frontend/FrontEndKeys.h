#pragma once
// The keys of the title and the route map, in the order their help lists them. Each scene's
// onKeyPressed does what they say.

#include "game/GameKeys.h"

inline constexpr GameKeyHelp kFrontEndKeys[] = {
    {"Enter", "start; answer OK or yes", "スタート・「OK」・「はい」"},
    {"Escape", "back, close, answer no; quit", "戻る・閉じる・「いいえ」・終了"},
    {"F11", "full screen, window", "全画面・ウィンドウ"},
    {"F1, ?", "this list", "この一覧"},
};
