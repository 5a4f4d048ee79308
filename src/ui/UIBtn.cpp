/*
 * Builds a push button around a title label and turns its release event into a call on the
 * receiver. The size follows the title through fitToTitle, while the outline is a separate child
 * made on demand from the title as it stands. Wrapping therefore comes before outlining, and later
 * size changes only move the outline along.
 */
#include "ui/UIBtn.h"

#include "engine/cache/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"
#include "ui/Text.h"

UIBtn* UIBtn::create(const std::string& title, int fontSize, const std::string& image,
                     const engine::Rect& capInsets, CallbackDelegate* receiver, DelegateMethod callback) {
    return engine::createObjectWith<UIBtn>(
        [&](UIBtn& b) { return b.init(title, fontSize, image, capInsets, receiver, callback); });
}

bool UIBtn::init(const std::string& titleText, int fontSize, const std::string& image,
                 const engine::Rect& capInsets, CallbackDelegate* owner, DelegateMethod callbackMethod) {
    if (!engine::ControlButton::init()) return false;
    // Loaded ahead of the background, both to learn the full picture size and to fail early when
    // the file is missing.
    engine::Texture* picture = engine::TextureCache::getInstance()->addImage(image);
    if (!picture) return false;
    const engine::Size size = picture->getContentSize();
    engine::Scale9Sprite* background =
        engine::Scale9Sprite::create(image, engine::Rect(0, 0, size.width, size.height), capInsets);
    title = engine::Label::create(titleText, kGameFont, static_cast<float>(fontSize));
    if (!background || !title) return false;
    title->setColor({255, 255, 255});
    setTitleLabel(title);
    setBackgroundSprite(background);
    fitToTitle();
    // The handler reads the receiver and method only when it fires, so they can be set after it.
    addHandler(engine::ControlEvent::TouchUpInside,
               [this](engine::ControlButton* sender, engine::ControlEvent event) { callback(sender, event); });
    receiver = owner;
    method = callbackMethod;
    return true;
}

void UIBtn::fitToTitle() {
    const engine::Size& letters = title->getContentSize();
    // A title of 200 by 40 gives a button of 260 by 70.
    setPreferredSize({letters.width + kTitlePaddingX, letters.height + kTitlePaddingY});
}

void UIBtn::callback(engine::ControlButton*, engine::ControlEvent) { Callback{receiver, method}(this); }

void UIBtn::createStroke(int width, const engine::Color3B& colour) {
    // A second call replaces the outline instead of adding another.
    if (stroke) removeChild(stroke);
    stroke = Text::createStroke(title, width, colour, 255);
    if (!stroke) return;
    stroke->setAnchorPoint(title->getAnchorPoint());
    addChild(stroke, title->getLocalZOrder() - 1);
}

void UIBtn::setPreferredSize(const engine::Size& size) {
    // The base call comes first, because the outline copies the position the title has after it.
    engine::ControlButton::setPreferredSize(size);
    if (stroke) stroke->setPosition(title->getPosition());
}

void UIBtn::wrapTitle(float width) {
    title->setAlignment(engine::TextAlignment::Center);
    title->setDimensions(width, 0);
    // Wrapping changes the title's height as well as its width, so the button is measured again.
    fitToTitle();
}
