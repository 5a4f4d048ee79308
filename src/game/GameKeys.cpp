// The keys of a game on the desktop; each does what a button, a drag or the wheel would.
#include "game/GameKeys.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "game/GameScene.h"
#include "game/HelpOverlay.h"
#include "platform/SoundManager.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "world/GameSpriteLayer.h"

namespace {
// A key press moves the view like a drag of this many points.
constexpr float kKeyPanPoints = 80.0f;
const engine::Vec2 kScreenCentre{320.0f, 568.0f};

// Presses button `index` of a dialog still waiting for its answer, as a tap on it would.
bool answer(UIDialog* dialog, int index) {
    if (!dialog || dialog->getSelected() != -1 || index >= dialog->getButtonCount()) return false;
    dialog->selectCallback(dialog->getButton(index));
    return true;
}
}  // namespace

std::string gameKeysUsage() {
    std::string text = "Keys in a game:\n";
    for (const GameKeyHelp& key : kGameKeys) {
        char line[128];
        std::snprintf(line, sizeof line, "  %-20s%s\n", key.keys, key.english);
        text += line;
    }
    return text;
}

void GameScene::onKeyPressed(engine::Key key) {
    using engine::Key;
    Lib::SoundManager* sound = Lib::SoundManager::getInstance();
    switch (key) {
        case Key::Space: setPaused(!pace.isPaused()); break;
        case Key::Digit1: setSpeed(1); break;
        case Key::Digit2: setSpeed(2); break;
        case Key::Digit3: setSpeed(3); break;
        case Key::Up:
        case Key::W: layer->panBy({0.0f, -kKeyPanPoints}); break;
        case Key::Down:
        case Key::S: layer->panBy({0.0f, kKeyPanPoints}); break;
        case Key::Left:
        case Key::A: layer->panBy({kKeyPanPoints, 0.0f}); break;
        case Key::Right:
        case Key::D: layer->panBy({-kKeyPanPoints, 0.0f}); break;
        case Key::Plus: layer->onMouseWheel(1.0f, kScreenCentre); break;
        case Key::Minus: layer->onMouseWheel(-1.0f, kScreenCentre); break;
        case Key::PageUp: _clickUpFloor(nullptr); break;
        case Key::PageDown: _clickDownFloor(nullptr); break;
        case Key::Escape:
            if (help && help->isShown()) {
                toggleHelp();
            } else if (mode == 1) {
                answer(dialog, 1);  // "no"
            } else {
                _clickSetting(nullptr);
            }
            break;
        case Key::Enter:
            if (rankingDialog) {
                answer(rankingDialog, 0);
            } else if (mode == 1 || (dialog && !resultOpen && dialog->getButtonCount() == 1)) {
                answer(dialog, 0);  // "yes", or the OK of a tutorial page
            }
            break;
        case Key::M: sound->setMusicMuted(!sound->isMusicMuted()); break;
        case Key::N: sound->setEffectsMuted(!sound->areEffectsMuted()); break;
        case Key::F1:
        case Key::Question: toggleHelp(); break;
        default: break;
    }
}
