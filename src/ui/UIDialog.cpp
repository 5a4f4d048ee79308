/*
 * Builds a panel with a message and buttons, lays it out, opens it and reports which button was
 * chosen. Each ready-made dialog creates its message, then its buttons, then calls resize, which
 * measures them all, and only then opens. The dialogs on screen share one list, from which onEnter
 * works out how far to shift the touch priorities of a new dialog and its buttons.
 */
#include "ui/UIDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"
#include "ui/Text.h"
#include "ui/UIBtn.h"

namespace {
// The centre implies a screen of 640 by 1136, so the largest panel, 590 by 1096, leaves 25 points
// at each side and 20 above and below.
constexpr float kScreenCentreX = 320;
constexpr float kScreenCentreY = 568;
constexpr float kWidestPanel = 590;
constexpr float kTallestPanel = 1096;
constexpr int kOutlineWidth = 4;
constexpr engine::Color3B kOutlineColour{0, 0, 0};
// The message keeps this far from the panel's sides, clear of its rim and its outline.
constexpr float kMessageMargin = 20;
// Two buttons side by side stand this far apart.
constexpr float kButtonGap = 20;
// The widest button that still fits the widest panel, alone or as one of a pair.
constexpr float kWidestButton = kWidestPanel - 2 * kMessageMargin;
// (590 - 40 - 20) / 2 = 265, so a full pair takes 265 + 20 + 265 = 550, as much as the widest
// single button.
constexpr float kWidestPairedButton = (kWidestPanel - 2 * kMessageMargin - kButtonGap) / 2;

// The dialogs on the screen, each over those before it.
std::vector<const UIDialog*>& shownDialogs() {
    // The list holds plain pointers and owns nothing, so a dialog has to leave it before it is
    // deleted.
    static std::vector<const UIDialog*> dialogs;
    return dialogs;
}

void forget(const UIDialog* dialog) {
    std::vector<const UIDialog*>& shown = shownDialogs();
    // Does nothing for a dialog that isn't listed, so both onExit and the destructor can call it.
    shown.erase(std::remove(shown.begin(), shown.end(), dialog), shown.end());
}

float panelWidth(float b) {
    // A button width of 300 gives a panel of 450, 400 gives 500, and anything from 490 up gives
    // 590.
    if (b < 350) return 450;
    const int whole = static_cast<int>(b);
    return whole < 490 ? static_cast<float>(whole + 100) : kWidestPanel;
}
}  // namespace

UIDialog* UIDialog::create(CallbackDelegate* receiver, DelegateMethod callback, const std::string& image,
                           const engine::Rect& capInsets) {
    return engine::createObjectWith<UIDialog>(
        [&](UIDialog& d) { return d.init(receiver, callback, image, capInsets); });
}

UIDialog::~UIDialog() { forget(this); }

bool UIDialog::init(CallbackDelegate* owner, DelegateMethod method, const std::string& image,
                    const engine::Rect& capInsets) {
    const bool made = onInit(image, capInsets);
    receiver = owner;
    callback = method;
    setPosition(kScreenCentreX, kScreenCentreY);
    engine::AudioEngine::getInstance()->playEffect("dialog_open.mp3", false);
    return made;
}

void UIDialog::createMessage(const std::string& text, int fontSize) {
    // The label is made once; later calls change its text, and their font size has no effect.
    if (!message) {
        message = engine::Label::create("", kGameFont, static_cast<float>(fontSize));
        if (!message) return;
        message->setColor({255, 255, 255});
        message->setAlignment(engine::TextAlignment::Center);
        addChild(message);
    }
    message->setString(text);
    // Anchored at its top centre, so that longer messages grow downwards from the point resize
    // gives them.
    message->setAnchorPoint({0.5f, 1.0f});
}

UIBtn* UIDialog::createButton(const std::string& title, int fontSize, const std::string& image,
                              const engine::Rect& capInsets) {
    UIBtn* button = UIBtn::create(title, fontSize, image, capInsets, this, delegateMethod(&UIDialog::_select));
    // A button that can't be made is left out, and those after it move up one index.
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    // Serves a button added while the dialog is shown; onEnter sets the priorities again once it
    // knows the level.
    button->setTouchPriority(kButtonPriority - kPrioritiesPerDialog * stackLevel);
    addChild(button);
    buttons.add(button);
    return button;
}

void UIDialog::selectCallback(UIBtn* button) {
    for (int i = 0; i < buttons.getCount(); ++i) {
        if (buttons.get(i) != button) continue;
        // Stored before the callback, so the choice is already known when the receiver runs.
        selected = i;
        // The receiver may close the dialog at once, which would free it inside this call.
        retain();
        Callback{receiver, callback}(this);
        release();
        return;
    }
}

void UIDialog::fitButtons(int layout) {
    // No button may be wider than the widest panel holds: long titles wrap, others narrow.
    const float widest = layout == kTwoButtons ? kWidestPairedButton : kWidestButton;
    for (int i = 0; i < buttons.getCount(); ++i) {
        UIBtn* button = buttons.get(i);
        const engine::Size preferred = button->getPreferredSize();
        if (preferred.width <= widest) continue;
        // In a pair the limit is 265, so a title 300 wide wraps at 205 and its button comes out at
        // 265. A title 200 wide on a wider button fits as it is, and only the button narrows.
        if (button->getTitle()->getContentSize().width + UIBtn::kTitlePaddingX > widest) {
            button->wrapTitle(widest - UIBtn::kTitlePaddingX);
        } else {
            button->setPreferredSize({widest, preferred.height});
        }
    }
}

void UIDialog::resize(int layout) {
    if (!message) return;
    const int count = buttons.getCount();
    fitButtons(layout);
    float b = 0;
    // All buttons take the width of the widest one.
    for (int i = 0; i < count; ++i) b = std::max(b, buttons.get(i)->getPreferredSize().width);
    for (int i = 0; i < count; ++i) {
        UIBtn* button = buttons.get(i);
        button->setPreferredSize({b, button->getPreferredSize().height});
    }
    // The panel must hold both buttons: two of 200 count as 400 and give a panel of 500.
    if (layout == kTwoButtons) b = 2 * b;

    const float w = panelWidth(b);
    // Lines wrap short of the panel's sides (a word longer than a line breaks between letters).
    message->setDimensions(w - 2 * kMessageMargin, 0);
    // Read after the wrap width is set, since wrapping decides the height.
    const float mh = message->getContentSize().height;
    float bh = count > 0 ? buttons.get(0)->getPreferredSize().height : 0;
    float h = 0;
    if (layout != kStacked && count > 0) {
        // At least half as tall as it is wide: for w 450 and bh 70, a message 60 high gives 225,
        // and one 140 high gives 260.
        h = w / 2 >= mh + 50 + bh ? std::trunc(w / 2) : std::trunc(mh + 50 + bh);
    } else {
        for (int i = 0; i < count; ++i) bh = std::max(bh, buttons.get(i)->getPreferredSize().height);
        // Also used when there are no buttons, where it leaves the message height plus 30.
        h = std::trunc((bh + 20) * static_cast<float>(count) + mh + 30);
    }
    // Stacked buttons taller than 60 points step further apart, and the message stays above the
    // top button.
    const float pitch = std::max(80.0f, bh + 20);
    if (layout == kStacked && count > 0) {
        // Three buttons 70 high under a message 60 high: the line above gives 360, the pitch is 90
        // and the top button ends at 295. The height becomes 385, which puts the message's lower
        // edge at 305, 10 above the button.
        const float topButtonTop = 80 + pitch * static_cast<float>(count - 1) + bh / 2;
        h = std::max(h, std::trunc(topButtonTop + 10 + mh + 20));
    }
    setSize(static_cast<int>(w), static_cast<int>(h));
    // A panel taller than the screen (endless button titles, say) opens smaller instead.
    setOpenScale(std::min(1.0f, kTallestPanel / h));
    const float centre = static_cast<float>(static_cast<int>(w) / 2);
    message->setPosition(centre, h - 20);

    for (int i = 0; i < count; ++i) {
        UIBtn* button = buttons.get(i);
        const float bw = button->getPreferredSize().width;
        if (layout == kOneButton) {
            button->setPosition(w / 2, 50);
        } else if (layout == kTwoButtons) {
            // For a panel of 500 and buttons of 200 the centres are 140 and 360, leaving the gap
            // from 240 to 260.
            button->setPosition(i == 0 ? w / 2 - bw / 2 - kButtonGap / 2 : w / 2 + bw / 2 + kButtonGap / 2, 50);
        } else {
            // The first button is on top and the last at 80: three with a pitch of 90 stand at
            // 260, 170 and 80.
            button->setPosition(w / 2, 80 + pitch * static_cast<float>(count - 1 - i));
        }
    }

    reorderChild(message, 10);
    // Outlines come last because they copy the text as finally wrapped and placed. The old one
    // goes first, so a repeated resize doesn't pile them up.
    if (messageOutline) removeChild(messageOutline);
    messageOutline = Text::createStroke(message, kOutlineWidth, kOutlineColour, 255);
    if (messageOutline) addChild(messageOutline, message->getLocalZOrder() - 1);
    for (int i = 0; i < count; ++i) buttons.get(i)->createStroke(kOutlineWidth, kOutlineColour);
}

void UIDialog::createOkDialog(const std::string& text, int fontSize, const std::string& image,
                              const engine::Rect& capInsets) {
    createMessage(text, fontSize);
    createButton("OK", fontSize, image, capInsets);
    resize(kOneButton);
    open(true);
}

void UIDialog::createYesNoDialog(const std::string& text, int fontSize, const std::string& image,
                                 const engine::Rect& capInsets) {
    const bool japanese = engine::getLanguageCode() == "ja";
    createMessage(text, fontSize);
    // Creation order fixes the answer in either language: yes is index 0, on the left, and no is
    // index 1.
    createButton(japanese ? "はい" : "YES", fontSize, image, capInsets);
    createButton(japanese ? "いいえ" : "NO", fontSize, image, capInsets);
    resize(kTwoButtons);
    open(true);
}

void UIDialog::createDialog(const std::string& text, const std::string* titles, int count, int fontSize,
                            const std::string& image, const engine::Rect& capInsets) {
    createMessage(text, fontSize);
    // Null titles give a panel with the message alone.
    for (int i = 0; titles && i < count; ++i) createButton(titles[i], fontSize, image, capInsets);
    resize(kStacked);
    open(true);
}

void UIDialog::onEnter() {
    // Over the highest dialog already shown (a lower one may have gone in between).
    stackLevel = 0;
    // With levels 0 and 2 on screen the new dialog gets 3; counting the dialogs would give 2 and
    // clash. The dialog joins the list only afterwards, so it doesn't count itself.
    for (const UIDialog* below : shownDialogs()) stackLevel = std::max(stackLevel, below->stackLevel + 1);
    shownDialogs().push_back(this);
    const int offset = kPrioritiesPerDialog * stackLevel;
    for (int i = 0; i < buttons.getCount(); ++i) buttons.get(i)->setTouchPriority(kButtonPriority - offset);
    UIFrame::onEnter();
    // Shifted by the same offset as the buttons, so the order between the dialog's own handler and
    // its buttons is the same at every level.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kBlockPriority - offset, true);
}

void UIDialog::onExit() {
    forget(this);
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    UIFrame::onExit();
}

// Claims a touch wherever it falls, and as a swallowing handler keeps it from handlers later in
// line; a closed or hidden dialog lets it pass.
bool UIDialog::onTouchBegan(engine::Touch*) { return state != kClosed && isVisible(); }
