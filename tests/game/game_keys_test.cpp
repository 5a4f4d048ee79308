// The desktop's keys in a game, each sent through the same input path as the window's keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/GameKeys.h"
#include "game/HelpOverlay.h"
#include "platform/SoundManager.h"
#include "support/GameSceneTest.h"
#include "world/GameSpriteLayer.h"

namespace {

using GameKeysTest = GameSceneTest;
using engine::Key;

// Drives a running game with single key presses and checks what each one does, then checks the
// table of keys shown to the player. The first test works through a table of cases in which every
// press starts from the state the one before left, so the rows can't be reordered or removed
// singly. Each row holds a reader that samples the game before and after the key. The second test
// needs no scene and compares the key table with the usage text built for it.
TEST_F(GameKeysTest, EachKeyDoesWhatTheHelpSays) {
    seenTutorial();
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    GameSpriteLayer* layer = scene->layer;
    auto cameraX = [&] { return double(layer->getCamera().x); };
    auto cameraY = [&] { return double(layer->getCamera().y); };
    auto helpShown = [&] { return double(scene->getHelp() && scene->getHelp()->isShown()); };
    // Dropping the instance first makes the value come from what load() brings back, so a mute
    // that was set in memory but not saved fails here.
    auto saved = [](const char* key) {
        Lib::SaveParam::deleteInstance();  // what a restart would read
        Lib::SaveParam::getInstance()->load(key);
        return double(Lib::SaveParam::getInstance()->get(key));
    };
    struct Case {
        Key key;
        const char* what;
        // Flags, whole numbers and scales are all returned as double, so one loop can compare
        // every row.
        std::function<double()> read;
        int change;  // the sign of the change the key makes; 0: `value` is what it reads after
        double value = 0;
    };
    // Pairs of rows test a toggle both ways: the first Space must read 1 and the second 0. The
    // help has to be closed again before the last two Escape rows, because Escape closes an open
    // help instead of opening the question.
    const Case cases[] = {
        {Key::Space, "paused", [&] { return double(scene->getPace().isPaused()); }, 0, 1},
        {Key::Space, "paused", [&] { return double(scene->getPace().isPaused()); }, 0, 0},
        {Key::Digit3, "speed", [&] { return double(scene->getPace().getSpeed()); }, 0, 3},
        {Key::Digit2, "speed", [&] { return double(scene->getPace().getSpeed()); }, 0, 2},
        {Key::Digit1, "speed", [&] { return double(scene->getPace().getSpeed()); }, 0, 1},
        {Key::Left, "camera x", cameraX, 0, 0},
        {Key::Right, "camera x", cameraX, 0, 0},
        {Key::Up, "camera y", cameraY, 0, 0},
        {Key::Down, "camera y", cameraY, 0, 0},
        {Key::Plus, "zoom", [&] { return double(layer->getScale()); }, +1},
        {Key::Minus, "zoom", [&] { return double(layer->getScale()); }, -1},
        {Key::PageDown, "floor", [&] { return double(layer->getTargetFloor()); }, -1},
        {Key::PageUp, "floor", [&] { return double(layer->getTargetFloor()); }, +1},
        {Key::M, "music muted", [&] { return saved("sound_mute_bgm"); }, 0, 1},
        {Key::M, "music muted", [&] { return saved("sound_mute_bgm"); }, 0, 0},
        {Key::N, "effects muted", [&] { return saved("sound_mute_effect"); }, 0, 1},
        {Key::F1, "help shown", helpShown, 0, 1},
        {Key::Escape, "help shown", helpShown, 0, 0},
        {Key::Question, "help shown", helpShown, 0, 1},
        {Key::F1, "help shown", helpShown, 0, 0},
        {Key::Escape, "question open", [&] { return double(scene->mode); }, 0, 1},
        {Key::Escape, "question open", [&] { return double(scene->mode); }, 0, 0},  // "no"
    };
    for (const Case& c : cases) {
        const double before = c.read();
        // The key is due on the next frame, so it must be queued before the run; the second frame
        // leaves time for its effect to show.
        runner.key(runner.framesRun() + 1, c.key);
        runner.run(2);
        const double after = c.read();
        if (c.change > 0) {
            EXPECT_GT(after, before) << c.what << " after key " << int(c.key);
        } else if (c.change < 0) {
            EXPECT_LT(after, before) << c.what << " after key " << int(c.key);
        } else if (std::string(c.what).rfind("camera", 0) == 0) {
            // Camera rows carry change 0 and value 0 but have no known target, so they are picked
            // out by their name and need only differ from before.
            EXPECT_NE(after, before) << c.what << " after key " << int(c.key);
        } else {
            EXPECT_EQ(after, c.value) << c.what << " after key " << int(c.key);
        }
        runner.run(20);  // the camera and the question's panel settle
    }

    // W A S D move the view as the arrows do.
    const struct { Key letter, arrow; } pairs[] = {{Key::W, Key::Up}, {Key::A, Key::Left}, {Key::S, Key::Down}, {Key::D, Key::Right}};
    for (const auto& pair : pairs) {
        Vector2 moves[2];
        // The letter goes first and the arrow continues from where it ended, so the shifts are
        // compared and not the positions.
        for (int i = 0; i < 2; ++i) {
            const Vector2 from = layer->getCamera();
            runner.key(runner.framesRun() + 1, i == 0 ? pair.letter : pair.arrow);
            runner.run(2);
            moves[i] = layer->getCamera() - from;
        }
        EXPECT_NEAR(moves[0].x, moves[1].x, 1e-3f) << int(pair.letter);
        EXPECT_NEAR(moves[0].y, moves[1].y, 1e-3f) << int(pair.letter);
        // Two keys that both did nothing would pass the comparisons above.
        EXPECT_TRUE(moves[0].x != 0.0f || moves[0].y != 0.0f) << int(pair.letter);
    }

    // Enter answers yes: the game ends.
    runner.key(runner.framesRun() + 1, Key::Escape);
    runner.run(30);
    // Enter is an answer only while the question is open, so the test stops here if it is not.
    ASSERT_EQ(scene->mode, 1);
    runner.key(runner.framesRun() + 1, Key::Enter);
    runner.run(2);
    EXPECT_EQ(state(), "gameover");
    // The table presses N once, which leaves the effects muted in the shared sound manager.
    Lib::SoundManager::getInstance()->setEffectsMuted(false);
}

TEST(GameKeysHelp, EveryKeyIsListedForHelpInBothLanguages) {
    const std::string usage = gameKeysUsage();
    std::string listed;
    for (const GameKeyHelp& key : kGameKeys) {
        EXPECT_NE(usage.find(std::string(key.keys) + " "), std::string::npos) << key.keys;
        EXPECT_NE(usage.find(key.english), std::string::npos) << key.keys;
        EXPECT_NE(std::string(key.japanese), "") << key.keys;
        listed += std::string(key.keys) + " ";
    }
    // The loop above can't notice a row missing from the table; this fixed list can. The space in
    // "M " and "N " matches the one appended to each entry.
    for (const char* key : {"Space", "1 2 3", "W A S D", "+ -", "PgUp, PgDn", "Escape", "Enter", "M ", "N ", "F11", "F1, ?"}) {
        EXPECT_NE(listed.find(key), std::string::npos) << key;
    }
}

}  // namespace
