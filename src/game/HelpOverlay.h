#pragma once
// The short list of the controls over a darkened screen, behind F1 or "?": the keys of the screen
// it is shown on, then the mouse and touch. A tap anywhere closes it, as F1 and Escape do.

#include <functional>
#include <span>

#include "engine/input/DesktopInput.h"
#include "engine/scene/Node.h"
#include "game/GameKeys.h"

// The mouse and the fingers, on every screen.
inline constexpr GameKeyHelp kPointerHelp[] = {
    {"click, tap", "press a button; end trouble on a tile", "ボタン・タイルのトラブル解消"},
    {"drag", "move the view or a slider's handle", "視点の移動・スライダーの調整"},
    {"right drag", "move the view from anywhere", "どこからでも視点の移動"},
    {"wheel, pinch", "zoom in, out", "拡大・縮小"},
};

class HelpOverlay : public engine::Node {
public:
    // `onTap` answers a tap anywhere; without one the list hides itself.
    static HelpOverlay* create(bool japanese, std::span<const GameKeyHelp> keys, std::function<void()> onTap);
    bool init(bool japanese, std::span<const GameKeyHelp> keys, std::function<void()> onTap);
    bool isShown() const { return isVisible(); }
    // The list's own keys where it hides itself: F1 and "?" show or hide it, Escape and Enter hide
    // it while shown. True when the key was the list's.
    bool handleKey(engine::Key key);
};

// The small "F1 help" in the corner of a screen on the desktop.
void addHelpHint(engine::Node* scene, bool japanese);
