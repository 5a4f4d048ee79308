// The keys of a game on the desktop; each does what a button, a drag or the wheel would.
#include "game/GameKeys.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "game/GameScene.h"
#include "game/HelpOverlay.h"
#include "game/HowToPlay.h"
#include "game/SettingsPanel.h"
#include "platform/DeviceLanguage.h"
#include "platform/SoundManager.h"
#include "ui/Notice.h"
#include "ui/UIDialog.h"
#include "world/GameSpriteLayer.h"

namespace {
// A key press moves the view like a drag of this many points.
constexpr float kKeyPanPoints = 80.0f;
const engine::Vec2 kScreenCentre{320.0f, 568.0f};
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
    const bool japanese = Lib::isJapaneseDevice();
    if (howToPlay && howToPlay->handleKey(key)) return;
    if (settings && settings->handleKey(key)) return;
    // A picture page goes on with Enter, Space or Escape, as with a tap anywhere.
    if (tutorialPicture && (key == Key::Enter || key == Key::Space || key == Key::Escape)) {
        touchedTutorialPicture(nullptr);
        return;
    }
    switch (key) {
        case Key::Space: setPaused(!pace.isPaused()); break;
        case Key::Pause: setPaused(true); break;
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
            } else if (rankingDialog) {
                rankingDialog->press(0);
            } else if (mode == 1) {
                dialog->press(1);  // "no"
            } else if (dialog) {
                dialog->press(0);  // the OK of a tutorial page, or the result's way out
            } else if (pace.isPaused()) {
                _clickResume(nullptr);  // closes the pause menu
            } else {
                _clickSetting(nullptr);
            }
            break;
        case Key::Enter:
            if (rankingDialog) {
                rankingDialog->press(0);
            } else if (mode == 1 || (dialog && !resultOpen && dialog->getButtonCount() == 1)) {
                dialog->press(0);  // "yes", or the OK of a tutorial page
            } else if (!dialog && pace.isPaused()) {
                _clickResume(nullptr);  // the pause menu's first button
            }
            break;
        case Key::M: {
            const bool off = !sound->isMusicMuted();
            sound->setMusicMuted(off);
            notice->show(japanese ? (off ? "音楽オフ" : "音楽オン") : (off ? "music off" : "music on"));
            break;
        }
        case Key::N: {
            const bool off = !sound->areEffectsMuted();
            sound->setEffectsMuted(off);
            notice->show(japanese ? (off ? "効果音オフ" : "効果音オン") : (off ? "effects off" : "effects on"));
            break;
        }
        case Key::F1:
        case Key::Question: toggleHelp(); break;
        default: break;
    }
}
