// Window points to design points through the letterbox.
#include <gtest/gtest.h>

#include "engine/input/TouchDispatcher.h"
#include "engine/sdl/SdlInput.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Recorder : public TargetedTouchHandler {
public:
    bool onTouchBegan(Touch* touch) override {
        points.push_back(touch->getLocation());
        return true;
    }
    std::vector<Vec2> points;
};

// The left button pressed at a window point.
SDL_Event leftPress(int x, int y) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = x;
    down.button.y = y;
    return down;
}

class InputTest : public EngineTest {};

TEST_F(InputTest, TheMouseInTheMiddleOfAWideWindowIsTheMiddleOfTheDesign) {
    Recorder recorder;
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
    const Letterbox box = Letterbox::fit({1280, 1136}, {640, 1136});
    SdlInput input(box, {1280, 1136});
    const SDL_Event down = leftPress(640, 568);
    EXPECT_TRUE(input.handle(down));
    ASSERT_EQ(recorder.points.size(), 1u);
    EXPECT_EQ(recorder.points[0], Vec2(320, 568));

    // On a high-DPI screen the window has half the pixels' points; the same spot maps the same.
    const Letterbox sharp = Letterbox::fit({2560, 2272}, {640, 1136});
    SdlInput hidpi(sharp, {1280, 1136});
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    input.handle(up);
    hidpi.handle(down);
    ASSERT_EQ(recorder.points.size(), 2u);
    EXPECT_EQ(recorder.points[1], Vec2(320, 568));
}

TEST_F(InputTest, PressesOnTheBordersReachNothing) {
    Recorder recorder;
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
    const Letterbox box = Letterbox::fit({1280, 1136}, {640, 1136});  // borders 320 wide left and right
    SdlInput input(box, {1280, 1136});
    input.handle(leftPress(100, 568));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.95f;
    finger.tfinger.y = 0.5f;
    input.handle(finger);
    EXPECT_TRUE(recorder.points.empty());

    input.handle(leftPress(330, 568));  // just inside the design area
    ASSERT_EQ(recorder.points.size(), 1u);
    EXPECT_NEAR(recorder.points[0].x, 10.0f, 0.01f);
}

}  // namespace
