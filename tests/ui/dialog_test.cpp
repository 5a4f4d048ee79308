/*
 * Drives dialogs with simulated touches on a 640 x 1136 scene and checks their animation, touch
 * order, titles, layout and handling of bad input. make() creates a dialog that reports to the
 * fixture's asker and adds it to the scene. A test then fills it, either with one call that makes
 * message and buttons together or step by step with createMessage, createButton and resize, and
 * lets the opening finish before it taps. A released button sets the selected index and calls the
 * asker, which notes that index, so tests can compare what the dialog holds with what its owner
 * was told.
 */
#include "ui/UIDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "engine/text/Label.h"
#include "support/UiTest.h"
#include "ui/Slider.h"
#include "ui/SliderTlimObject.h"
#include "ui/TouchSprite.h"
#include "ui/UIBtn.h"

namespace {

const engine::Rect kInsets(10, 10, 44, 44);

// The receiver of the dialogs: it notes the selected index it was told of. It can close the
// dialog at once from inside the callback first, and read the answer after, as a scene might.
class Asker : public CallbackDelegate {
public:
    void answered(void* d) {
        auto* dialog = static_cast<UIDialog*>(d);
        // With removal asked for, the scene lets go of the dialog here, yet the next line still
        // reads it. The sender of the callback therefore has to keep the dialog alive until this
        // method returns.
        if (closeAtOnce) dialog->close(false, true);
        answers.push_back(dialog->getSelected());
    }
    void touched(void*) { ++touches; }
    std::vector<int> answers;
    bool closeAtOnce = false;
    int touches = 0;
};

class DialogTest : public UiTest {
protected:
    void TearDown() override {
        engine::setLanguageCode("");
        UiTest::TearDown();
    }
    UIDialog* make() {
        UIDialog* dialog = UIDialog::create(&asker, delegateMethod(&Asker::answered), "dialog.png", kInsets);
        scene->addChild(dialog, 2);
        return dialog;
    }
    // The centre of a button in design space.
    static engine::Vec2 centreOf(UIBtn* button) {
        // The button's position is given in its parent's space, so the parent has to do the
        // conversion, not the button.
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }
    void tap(const engine::Vec2& point) {
        // The tap is set for the next frame; the three frames after it let press, release and
        // callback happen before the caller checks anything.
        runner.tap(runner.framesRun() + 1, point);
        runner.run(3);
    }
    // Everything of the panel lies on the 640 x 1136 screen, and every child inside the panel.
    static void expectOnScreen(UIDialog* dialog) {
        // Callers finish the opening first, by waiting or with open(false), so that the panel is
        // measured at full size.
        const engine::Rect panel = dialog->getBoundingBox();
        EXPECT_GE(panel.minX(), 0) << panel.size.width;
        EXPECT_LE(panel.maxX(), 640) << panel.size.width;
        EXPECT_GE(panel.minY(), 0) << panel.size.height;
        EXPECT_LE(panel.maxY(), 1136) << panel.size.height;
        // The children's boxes are in the panel's own space, so they are compared with 0 and the
        // panel's size, not with the screen.
        const float w = dialog->getSize().x, h = dialog->getSize().y;
        for (engine::Node* child : dialog->getChildren()) {
            const engine::Rect box = child->getBoundingBox();
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), w);
            EXPECT_GE(box.minY(), 0);
            EXPECT_LE(box.maxY(), h);
        }
    }
    static float bottomOfMessage(UIDialog* d) { return d->getMessage()->getBoundingBox().minY(); }

    // The dialogs are given its address as the receiver of their callback, so it has to live as
    // long as they can be tapped.
    Asker asker;
};

TEST_F(DialogTest, APanelIsCentredOnTheScreenAndOpensWithItsBounce) {
    UIDialog* dialog = make();
    EXPECT_EQ(audio().count("playEffect", "dialog_open.mp3"), 1u);
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(dialog->getScale(), 0.0f);
    EXPECT_FALSE(dialog->isVisible());
    dialog->createOkDialog("Start?", 30, "button_green.png", kInsets);
    EXPECT_EQ(dialog->getState(), UIFrame::kOpening);
    // The bounce is sampled at 0.25 s, where it overshoots, at 0.35 s, where it has swung back
    // below full size, and at 0.41 s, where it rests at 1.
    runFor(0.25f);
    EXPECT_NEAR(dialog->getScale(), 1.1f, 0.01f);
    runFor(0.1f);
    EXPECT_NEAR(dialog->getScale(), 0.95f, 0.01f);
    runFor(0.06f);
    EXPECT_EQ(dialog->getScale(), 1.0f);
    EXPECT_EQ(dialog->getState(), UIFrame::kOpen);
    // The first argument asks for the closing animation, the second for removal from the scene.
    // Without removal the closed dialog stays a hidden child, as the last check shows.
    dialog->close(true, false);
    runFor(0.26f);
    EXPECT_EQ(dialog->getState(), UIFrame::kClosed);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(DialogTest, TheSelectedIndexIsMinusOneUntilAButtonIsReleasedOverIt) {
    UIDialog* dialog = make();
    const std::string titles[] = {"Easy", "Normal", "Hard"};
    dialog->createDialog("Which?", titles, 3, 30, "button_green.png", kInsets);
    runFor(0.5f);
    EXPECT_EQ(dialog->getSelected(), -1);
    // Pressed on "Normal", slid off and released outside: nothing chosen.
    runner.drag(runner.framesRun() + 1, centreOf(dialog->getButton(1)), {320, 100}, 3);
    runner.run(6);
    tap({320, 568 + dialog->getSize().y / 2 - 5});  // on the panel, above the buttons
    EXPECT_EQ(dialog->getSelected(), -1);
    EXPECT_TRUE(asker.answers.empty());
    tap(centreOf(dialog->getButton(2)));
    EXPECT_EQ(dialog->getSelected(), 2);
    // Comparing the whole list also proves that the callback came exactly once.
    EXPECT_EQ(asker.answers, std::vector<int>{2});
    EXPECT_EQ(dialog->getState(), UIFrame::kOpen);  // the owner closes it
}

TEST_F(DialogTest, AnOpenDialogTakesEveryTouchAndAClosedOneNone) {
    TouchSprite* behind = TouchSprite::create("bar0.png", &asker, delegateMethod(&Asker::touched), nullptr, nullptr);
    behind->setPosition(320, 568);
    scene->addChild(behind);
    Slider* slider = Slider::create();
    slider->setPosition(40, 100);
    scene->addChild(slider);
    UIDialog* dialog = make();
    dialog->createYesNoDialog("Quit?", 30, "button_green.png", kInsets);
    runFor(0.5f);
    tap({320, 568});  // the panel's middle, over the sprite behind
    tap({30, 1100});  // far off the panel
    const float handle = slider->getHandle(0)->getSprite()->getPosition().x;
    // This grabs the handle where it really stands: the slider's x of 40 plus the handle's place
    // on the bar, and 10 below the slider's y of 100. Without the dialog the handle would follow.
    runner.drag(runner.framesRun() + 1, {40 + handle, 90}, {300, 90}, 4);
    runner.run(8);
    EXPECT_EQ(asker.touches, 0);
    EXPECT_EQ(slider->getHandle(0)->getSprite()->getPosition().x, handle);

    dialog->close(false, false);
    // The same tap as before now arrives, which proves that the earlier count of 0 was the
    // dialog's doing and not a tap that missed the sprite.
    tap({320, 568});
    EXPECT_EQ(asker.touches, 1);
}

// The result with the ranking over it: the ranking's OK lies inside the result's first button.
TEST_F(DialogTest, ADialogOverAnotherTakesTheTouchesFirstAndTheOneBelowNone) {
    UIDialog* below = make();
    const std::string titles[] = {"Exit", "Ranking", "Other Games"};
    below->createDialog("[RESULT]\n42\n\n[RANKING]\nRank1: 42\nRank2: 0\nRank3: 0\n\n", titles, 3, 30,
                        "button_green.png", kInsets);
    runFor(0.5f);
    UIDialog* above = make();
    above->createOkDialog("[RANKING]\nTakao: 42 / 0 / 0", 30, "button_green.png", kInsets);
    runFor(0.5f);
    const engine::Rect upper = above->getBoundingBox();
    UIBtn* uncovered = nullptr;  // a button of the dialog below that the one above leaves free
    for (int i = 0; i < below->getButtonCount(); ++i) {
        // Keeps the last button whose centre lies outside the upper panel. The ASSERT below stops
        // the test if the layout ever covers them all.
        if (!upper.containsPoint(centreOf(below->getButton(i)))) uncovered = below->getButton(i);
    }
    ASSERT_NE(uncovered, nullptr);
    tap(centreOf(uncovered));
    EXPECT_EQ(below->getSelected(), -1);
    EXPECT_EQ(above->getSelected(), -1);
    // These taps land on the upper panel and may press its OK, so the check that nothing is
    // selected above has to come before this loop.
    for (int i = 0; i < below->getButtonCount(); ++i) {
        if (upper.containsPoint(centreOf(below->getButton(i)))) tap(centreOf(below->getButton(i)));
    }
    tap(centreOf(above->getButton(0)));
    EXPECT_EQ(above->getSelected(), 0);
    EXPECT_EQ(below->getSelected(), -1);

    // Once the one above has gone, the one below answers again.
    above->close(false, true);
    tap(centreOf(uncovered));
    EXPECT_NE(below->getSelected(), -1);
}

TEST_F(DialogTest, ADialogClosedAtOnceFromItsOwnButtonOutlivesTheCallback) {
    UIDialog* dialog = make();
    dialog->createYesNoDialog("Quit?", 30, "button_green.png", kInsets);
    runFor(0.5f);
    // Makes answered() remove the dialog while the release of its own button is still being
    // handled.
    asker.closeAtOnce = true;
    tap(centreOf(dialog->getButton(1)));  // under the sanitizers, a use after free would show here
    EXPECT_EQ(asker.answers, std::vector<int>{1});
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(DialogTest, YesAndNoFollowTheDeviceLanguage) {
    // The fr row shows the fallback: a language other than Japanese without titles of its own gets
    // the English ones.
    const struct {
        const char* language;
        const char* yes;
        const char* no;
    } cases[] = {{"ja", "はい", "いいえ"}, {"en", "YES", "NO"}, {"fr", "YES", "NO"}};
    for (const auto& c : cases) {
        engine::setLanguageCode(c.language);
        UIDialog* dialog = make();
        dialog->createYesNoDialog("?", 30, "button_green.png", kInsets);
        EXPECT_EQ(dialog->getButton(0)->getTitle()->getString(), c.yes);
        EXPECT_EQ(dialog->getButton(1)->getTitle()->getString(), c.no);
    }
}

TEST_F(DialogTest, PanelWidthsFollowTheWidestButton) {
    // The expected widths are the buttons of a row plus 100, kept between 450 and 590. One button
    // of 380 gives 480, two of 200 give 500, and two of 300 would give 700 but stop at 590.
    // Stacked buttons do not add up, so three of 200 still fit the narrowest panel.
    const struct {
        int layout;
        int buttons;
        float buttonWidth;
        float panelWidth;
    } cases[] = {
        {UIDialog::kOneButton, 1, 120, 450},
        {UIDialog::kOneButton, 1, 380, 480},
        {UIDialog::kOneButton, 1, 500, 590},
        {UIDialog::kTwoButtons, 2, 160, 450},
        {UIDialog::kTwoButtons, 2, 200, 500},
        {UIDialog::kTwoButtons, 2, 300, 590},  // each narrowed to fit half the widest panel
        {UIDialog::kStacked, 3, 200, 450},
    };
    for (const auto& c : cases) {
        UIDialog* dialog = make();
        dialog->createMessage("Message", 30);
        for (int i = 0; i < c.buttons; ++i) {
            // The size set here replaces the one fitted to the title. It has to come before
            // resize(), which works out the panel from it.
            dialog->createButton("B", 30, "button_green.png", kInsets)->setPreferredSize({c.buttonWidth, 60});
        }
        dialog->resize(c.layout);
        EXPECT_EQ(dialog->getSize().x, c.panelWidth) << c.buttonWidth;
        dialog->open(false);
        expectOnScreen(dialog);
    }
}

TEST_F(DialogTest, ButtonsStandWhereTheLayoutPutsThem) {
    UIDialog* one = make();
    one->createMessage("Message", 30);
    one->createButton("OK", 30, "button_green.png", kInsets)->setPreferredSize({120, 60});
    one->resize(UIDialog::kOneButton);
    EXPECT_EQ(one->getSize(), Vector2(450, 225));  // half as high as wide when the message is short
    EXPECT_EQ(one->getButton(0)->getPosition(), engine::Vec2(225, 50));
    // The message hangs from its top edge, 20 below the top of the panel: 225 - 20 = 205.
    EXPECT_EQ(one->getMessage()->getPosition(), engine::Vec2(225, 205));

    UIDialog* two = make();
    two->createMessage("Message", 30);
    for (int i = 0; i < 2; ++i) two->createButton("B", 30, "button_green.png", kInsets)->setPreferredSize({150, 60});
    two->resize(UIDialog::kTwoButtons);
    // Each centre is half a button (75) plus 10 away from the panel's middle at 225, so the
    // buttons stand at 140 and 310 with a gap of 20 between them.
    EXPECT_EQ(two->getButton(0)->getPosition(), engine::Vec2(225 - 75 - 10, 50));
    EXPECT_EQ(two->getButton(1)->getPosition(), engine::Vec2(225 + 75 + 10, 50));

    UIDialog* stack = make();
    stack->createMessage("Message", 30);
    for (int i = 0; i < 3; ++i) stack->createButton("B", 30, "button_green.png", kInsets)->setPreferredSize({150, 60});
    stack->resize(UIDialog::kStacked);
    // Button 0 is the top one. The centres at 240, 160 and 80 leave gaps of 20 between buttons 60
    // high.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stack->getButton(i)->getPosition().y, 240 - 80 * i);
    // The message stands clear above the top button.
    EXPECT_GE(bottomOfMessage(stack), 240 + 30 + 10);
    EXPECT_EQ(stack->getMessage()->getBoundingBox().maxY(), stack->getSize().y - 20);
}

TEST_F(DialogTest, ALongMessageWrapsAndMakesThePanelTaller) {
    UIDialog* dialog = make();
    dialog->createOkDialog("This station is busy today. Passengers are waiting on every platform, and the next "
                           "train must come soon, or the platform will overflow.",
                           30, "button_green.png", kInsets);
    const float mh = dialog->getMessage()->getContentSize().height;
    const float bh = dialog->getButton(0)->getPreferredSize().height;
    EXPECT_GT(mh, 100);  // several lines
    // The height is cut to whole points: a message of 150.6 and a button of 66 would give 266, not
    // 266.6.
    EXPECT_EQ(dialog->getSize().y, std::trunc(mh + 50 + bh));
    runFor(0.5f);
    expectOnScreen(dialog);
}

TEST_F(DialogTest, BadInputStillGivesAPanelOnTheScreen) {
    // One unbroken word, so wrapping at spaces cannot make it narrower.
    const std::string endless(300, 'W');
    const std::string longTitles[] = {"A title far longer than any dialog of the game would ever show on its button",
                                      endless, "OK"};
    struct Case {
        const char* what;
        std::string message;
        const std::string* titles;
        int count;
    };
    // longTitles + 2 points at the last title, so with a count of 1 the dialog gets a lone OK
    // button.
    const Case cases[] = {
        {"no buttons", "Nothing to press", nullptr, 0},
        {"an empty message", "", longTitles + 2, 1},
        {"a message wider than the screen", endless, longTitles + 2, 1},
        {"titles wider than the screen", "Pick one", longTitles, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIDialog* dialog = make();
        dialog->createDialog(c.message, c.titles, c.count, 30, "button_green.png", kInsets);
        runFor(0.5f);
        EXPECT_GE(dialog->getSize().x, 450);
        EXPECT_GT(dialog->getSize().y, 0);
        expectOnScreen(dialog);
        dialog->close(false, true);
    }
}

TEST_F(DialogTest, AMissingPanelPictureGivesNoDialog) {
    EXPECT_EQ(UIDialog::create(&asker, nullptr, "nowhere.png", kInsets), nullptr);
    EXPECT_EQ(UIFrame::create("nowhere.png", kInsets), nullptr);
}

TEST_F(DialogTest, AnAnimationEndAfterAnImmediateCloseChangesNothing) {
    UIFrame* frame = UIFrame::create("dialog.png", kInsets);
    scene->addChild(frame);
    frame->open(true);
    frame->close(false, false);
    // Plays the part of an opening animation whose end is reported late. It must not turn the
    // closed frame into an open one.
    frame->animationEnd();
    EXPECT_EQ(frame->getState(), UIFrame::kClosed);
    // Longer than the whole opening bounce, so a bounce that was still running would have moved
    // the scale away from 0 by now.
    runFor(0.5f);
    EXPECT_EQ(frame->getScale(), 0.0f);  // the opening bounce stopped with the close
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace
