/*
 * Builds a stretchable panel that starts invisible at scale 0, and shows or hides it by scaling.
 * open and close first stop any running action, then either jump to the end or start a sequence
 * and note its direction in state. The sequence ends in animationEnd, which reads state to know
 * which of the two has finished, so state must match the animation that is running.
 */
#include "ui/UIFrame.h"

#include "engine/actions/Actions.h"
#include "engine/cache/TextureCache.h"

namespace {
engine::FiniteTimeAction* easedScale(float seconds, float scale) {
    return engine::EaseSineInOut::create(engine::ScaleTo::create(seconds, scale));
}
}  // namespace

UIFrame* UIFrame::create(const std::string& image, const engine::Rect& capInsets) {
    return engine::createObjectWith<UIFrame>([&](UIFrame& f) { return f.onInit(image, capInsets); });
}

bool UIFrame::onInit(const std::string& image, const engine::Rect& capInsets) {
    engine::Texture* picture = engine::TextureCache::getInstance()->addImage(image);
    if (!picture) return false;
    const engine::Size whole = picture->getContentSize();
    if (!initWithFile(image, engine::Rect(0, 0, whole.width, whole.height), capInsets)) return false;
    setScale(0);
    setVisible(false);
    return true;
}

void UIFrame::setSize(int w, int h) {
    size = Vector2(static_cast<float>(w), static_cast<float>(h));
    setPreferredSize({size.x, size.y});
}

void UIFrame::open(bool animate) {
    // A close still shrinking the panel would undo the opening.
    stopAllActions();
    setVisible(true);
    if (!animate) {
        setScale(openScale);
        state = kOpen;
        return;
    }
    // The factors multiply openScale: a panel with open scale 0.8 grows to 0.88, dips to 0.76 and
    // settles at 0.8, in 0.4 seconds altogether.
    runAction(engine::Sequence::create(easedScale(0.25f, 1.1f * openScale), easedScale(0.1f, 0.95f * openScale),
                                       easedScale(0.05f, openScale),
                                       engine::CallFunc::create([this] { animationEnd(); })));
    state = kOpening;
}

void UIFrame::close(bool animate, bool remove) {
    stopAllActions();
    if (animate) {
        std::vector<engine::FiniteTimeAction*> steps = {easedScale(0.25f, 0),
                                                        engine::CallFunc::create([this] { animationEnd(); })};
        // Removal comes after the callback, so animationEnd still runs on a panel that has its
        // parent.
        if (remove) steps.push_back(engine::RemoveSelf::create());
        runAction(engine::Sequence::create(steps));
        state = kClosing;
        return;
    }
    // A panel that leaves keeps its scale, visibility and state; they are reset below only for one
    // that stays.
    if (remove) {
        removeFromParent();
        return;
    }
    setScale(0);
    state = kClosed;
    setVisible(false);
}

void UIFrame::animationEnd() {
    if (state == kOpening) {
        // Exactly the open scale: a hair below it opens seams between the panel's slices.
        setScale(openScale);
        state = kOpen;
    } else if (state == kClosing) {
        setVisible(false);
        state = kClosed;
    }
}
