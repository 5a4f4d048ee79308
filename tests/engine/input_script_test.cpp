// Scripted input reaches the same handlers as the window's, just before its frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Director.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes one string per event, with positions reduced to x, which is enough to follow a horizontal
// drag.
class Recorder : public DesktopInputHandler, public TargetedTouchHandler {
public:
    void onKeyPressed(Key key) override { log.push_back("key " + std::to_string(static_cast<int>(key))); }
    void onMouseWheel(float notches, const Vec2& point) override {
        log.push_back("wheel " + std::to_string(static_cast<int>(notches)) + " at " +
                      std::to_string(static_cast<int>(point.x)));
    }
    bool onTouchBegan(Touch* t) override {
        log.push_back("down " + std::to_string(static_cast<int>(t->getLocation().x)));
        return true;
    }
    void onTouchMoved(Touch* t) override { log.push_back("move " + std::to_string(static_cast<int>(t->getLocation().x))); }
    void onTouchEnded(Touch* t) override { log.push_back("up " + std::to_string(static_cast<int>(t->getLocation().x))); }
    std::vector<std::string> log;
};

using InputScriptTest = EngineTest;

TEST_F(InputScriptTest, EachFrameGetsItsOwnInputInTheOrderGiven) {
    Recorder recorder;
    Director::getInstance()->getDesktopInput()->addHandler(&recorder);
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);

    InputScript script;
    // A drag in n steps fills n + 2 frames: down at 3, moves to 200 and 300 at 4 and 5, up at 6,
    // which makes 6 the last frame.
    script.drag(3, {100, 50}, {300, 50}, 2);
    script.key(2, Key::PageUp);
    script.wheel(2, -1.0f, {320, 568});
    // Shares frame 4 with the drag's first move. The drag was given first, so its move must come
    // before this key.
    script.key(4, Key::Escape);
    EXPECT_EQ(script.lastFrame(), 6);

    std::vector<std::vector<std::string>> frames;
    for (int frame = 1; frame <= 6; ++frame) {
        // Cleared before each delivery so that an entry can be pinned to its frame; frame 1 must
        // deliver nothing.
        recorder.log.clear();
        script.deliver(frame);
        frames.push_back(recorder.log);
    }
    const std::vector<std::vector<std::string>> expected = {
        {},
        {"key 0", "wheel -1 at 320"},
        {"down 100"},
        {"move 200", "key 8"},
        {"move 300"},
        {"up 300"},
    };
    EXPECT_EQ(frames, expected);
    // Delivered input is used up, so nothing is left after the last frame.
    EXPECT_TRUE(script.empty());
    Director::getInstance()->getTouchDispatcher()->removeHandler(&recorder);
    Director::getInstance()->getDesktopInput()->removeHandler(&recorder);
}

}  // namespace
