/*
 * Opens the dialog gallery as a scene, walks through its dialogs by tapping their buttons, and
 * checks how its command line picks the first one.
 */
#include "viewers/UiGalleryScene.h"

#include <gtest/gtest.h>

#include "engine/platform/Language.h"
#include "support/UiTest.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

namespace {

class UiGalleryTest : public UiTest {
protected:
    // The language is a global setting, so it is put back before the next test.
    void TearDown() override {
        engine::setLanguageCode("");
        UiTest::TearDown();
    }
};

TEST_F(UiGalleryTest, ItsButtonsLeadFromOneDialogToTheNext) {
    engine::setLanguageCode("en");
    UiGalleryScene* gallery = UiGalleryScene::create(UiGalleryScene::Dialog::Ok);
    ASSERT_NE(gallery, nullptr);
    engine::Director::getInstance()->replaceScene(gallery);
    runFor(1.0f);
    // The button count names the dialog: one, two, three, then the first again, so the round
    // closes.
    const int expectedButtons[] = {1, 2, 3, 1};
    for (int buttons : expectedButtons) {
        UIDialog* dialog = gallery->getDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPosition(), engine::Vec2(320, 568));
        EXPECT_EQ(dialog->getState(), UIFrame::kOpen);
        ASSERT_EQ(dialog->getButtonCount(), buttons);
        UIBtn* last = dialog->getButton(buttons - 1);
        // A button's position is relative to its dialog, while the tap needs a point in the world.
        runner.tap(runner.framesRun() + 1, dialog->convertToWorldSpace(last->getPosition()));
        runFor(1.0f);
    }
}

TEST_F(UiGalleryTest, ItsArgumentsNameTheFirstDialog) {
    // Left unset on purpose of the check below: parsing no arguments must still fill in Ok.
    UiGalleryScene::Dialog first;
    EXPECT_EQ(parseUiGalleryArguments({}, first), "");
    EXPECT_EQ(first, UiGalleryScene::Dialog::Ok);
    EXPECT_EQ(parseUiGalleryArguments({"--dialog", "none"}, first), "");
    EXPECT_EQ(first, UiGalleryScene::Dialog::None);
    EXPECT_NE(parseUiGalleryArguments({"--dialog"}, first), "");
    EXPECT_NE(parseUiGalleryArguments({"--page", "2"}, first), "");
}

}  // namespace
