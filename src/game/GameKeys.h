#pragma once
// The desktop's keys in a game, in the order `--help` and the in-game help (HelpOverlay) list them. The game
// scene's onKeyPressed (GameKeys.cpp) does what they say.

#include <string>

struct GameKeyHelp {
    const char* keys;
    const char* english;
    const char* japanese;
};

inline constexpr GameKeyHelp kGameKeys[] = {
    {"Space", "pause, or go on", "一時停止・再開"},
    {"1 2 3", "game speed ×1, ×2, ×3", "ゲームの速さ ×1・×2・×3"},
    {"arrows, W A S D", "move the view", "視点の移動"},
    {"+ -", "zoom in, out", "拡大・縮小"},
    {"PgUp, PgDn", "the floor above, below", "上の階・下の階"},
    {"Escape", "answer no, go on, or ask to quit", "「いいえ」・再開・中断"},
    {"Enter", "answer OK or yes, or go on", "「OK」・「はい」・再開"},
    {"M", "music off, on (kept)", "音楽のオフ・オン（保存）"},
    {"N", "sound effects off, on (kept)", "効果音のオフ・オン（保存）"},
    {"F11", "full screen, window", "全画面・ウィンドウ"},
    {"F1, ?", "this list of keys", "このキーの一覧"},
};

// The keys as --help lists them, one a line.
std::string gameKeysUsage();
