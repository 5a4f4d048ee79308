/*
 * Shows the tutorial's pages one at a time in a modal panel, with buttons and keys to leaf through
 * them. init builds the panel hidden, and open shows it at the first page. Buttons and keys both
 * lead to showPage, which alone changes the current page and keeps the text, picture, counter and
 * buttons in step with it. Closing only hides the panel, so it can be opened again.
 */
#include "game/HowToPlay.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/DialogStyle.h"
#include "game/Tutorial.h"
#include "ui/GameFont.h"
#include "ui/ModalPanel.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

namespace {
const engine::Color4B kPanelColour{30, 44, 72, 255};
const engine::Size kPanelSize{580.0f, 700.0f};
const engine::Vec2 kPanelCentre{320.0f, 600.0f};
const engine::Vec2 kCounterPosition{320.0f, 910.0f};
const engine::Vec2 kPageCentre{320.0f, 620.0f};
constexpr float kTextWidth = 520.0f;
constexpr float kPictureScale = 0.85f;
const engine::Size kButtonSize{170.0f, 64.0f};
constexpr float kButtonsY = 310.0f;
constexpr float kButtonsX[] = {125.0f, 320.0f, 515.0f};  // back, close, next

UIBtn* button(HowToPlay* owner, const char* title, float x, DelegateMethod method) {
    UIBtn* made = UIBtn::create(title, kDialogFontSize, kButtonPicture, kDialogInsets, owner, method);
    if (!made) return nullptr;  // the engine has named the missing picture
    made->setPreferredSize(kButtonSize);
    made->setPosition({x, kButtonsY});
    made->setTouchPriority(UIDialog::kButtonPriority);  // before the panel's own block
    // Order 2 keeps the buttons above the text and pictures, which are added at 1.
    owner->addChild(made, 2);
    return made;
}
}  // namespace

HowToPlay* HowToPlay::create(bool inJapanese) { return engine::createObject<HowToPlay>(inJapanese); }

bool HowToPlay::init(bool inJapanese) {
    if (!Node::init()) return false;
    japanese = inJapanese;
    addModalPanel(this, kPanelColour, kPanelSize, kPanelCentre);
    text = engine::Label::create("", kGameFont, static_cast<float>(kDialogFontSize));
    text->setDimensions(kTextWidth, 0);
    text->setAlignment(engine::TextAlignment::Center);
    text->setPosition(kPageCentre);
    addChild(text, 1);
    counter = engine::Label::create("", kGameFont, 26.0f);
    counter->setPosition(kCounterPosition);
    addChild(counter, 1);
    backButton = button(this, japanese ? "戻る" : "Back", kButtonsX[0], delegateMethod(&HowToPlay::back));
    button(this, japanese ? "閉じる" : "Close", kButtonsX[1], delegateMethod(&HowToPlay::close));
    nextButton = button(this, japanese ? "次へ" : "Next", kButtonsX[2], delegateMethod(&HowToPlay::next));
    setVisible(false);
    return true;
}

// The first page is laid out before the panel appears, so the page left open last time does not
// show.
void HowToPlay::open() {
    showPage(0);
    setVisible(true);
}

// next and back need no range test of their own, since showPage ignores an index outside the
// pages.
void HowToPlay::next(void*) { showPage(page + 1); }

void HowToPlay::back(void*) { showPage(page - 1); }

void HowToPlay::close(void*) { setVisible(false); }

void HowToPlay::showPage(int index) {
    if (index < 0 || index >= Tutorial::kPageCount) return;
    page = index;
    const Tutorial::Page& shown = Tutorial::s_pages[index];
    const bool isPicture = shown.kind == Tutorial::kPicturePage;
    // The label stays in place on a picture page and is only emptied, ready for the next text
    // page.
    text->setString(isPicture ? "" : Tutorial::content(shown, japanese));
    // The old picture must go before its pointer is replaced, or it would stay on screen behind
    // later pages.
    if (picture) picture->removeFromParent();
    // If the picture cannot be loaded this is null, and the page shows only its counter and
    // buttons.
    picture = isPicture ? engine::Sprite::create(Tutorial::content(shown, japanese)) : nullptr;
    if (picture) {
        picture->setPosition(kPageCentre);
        picture->setScale(kPictureScale);
        addChild(picture, 1);
    }
    // Pages count from 0 inside and from 1 on screen: index 2 of 8 reads "3 / 8".
    counter->setString(std::to_string(index + 1) + " / " + std::to_string(Tutorial::kPageCount));
    // Back is hidden on the first page and Next on the last. Either button may be null if its
    // picture was missing.
    if (backButton) backButton->setVisible(index > 0);
    if (nextButton) nextButton->setVisible(index + 1 < Tutorial::kPageCount);
}

bool HowToPlay::handleKey(engine::Key key) {
    using engine::Key;
    // While hidden the panel leaves the key to others.
    if (!isShown()) return false;
    switch (key) {
        case Key::Escape: close(); break;
        case Key::Enter:
        case Key::Right:
        case Key::Space:
            // On the last page the forward keys close the panel, so pressing Enter repeatedly
            // reads through and leaves. Left on the first page does nothing.
            if (page + 1 < Tutorial::kPageCount) {
                next();
            } else {
                close();
            }
            break;
        case Key::Left: back(); break;
        default: break;
    }
    return true;  // nothing behind the pages answers a key either
}
