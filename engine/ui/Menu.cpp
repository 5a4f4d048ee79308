/*
 * Builds menu items out of pictures, lines them up and turns a touch into one item's callback. The
 * menu listens for touches on behalf of its items: itemForTouch() finds the item under the finger,
 * pressed_ remembers it between the touch methods, and selected() and unselected() make the item
 * swap its picture. onTouchEnded() runs the callback if the finger lifts over the item still
 * pressed. pressed_ is a plain pointer without a reference, cleared when the touch ends or is
 * cancelled and when the menu exits.
 */
#include "engine/ui/Menu.h"

#include "engine/cache/SpriteFrameCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NodeHit.h"

namespace engine {

namespace {

// The sprite-frame cache is asked first, so a frame hides a picture file of the same name; an
// empty name gives null, which init() accepts for every picture but the normal one.
Sprite* pictureNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

// Lays the items along one axis, centred on the origin; `vertical` runs top to bottom.
void alignItems(const std::vector<Node*>& children, float padding, bool vertical) {
    // Starting at minus one padding cancels the gap added after the last item. Three items 40 high
    // with padding 5 give −5 + 3 × 45 = 130, so the cursor starts at 65 and the centres land at
    // 45, 0 and −45.
    float total = -padding;
    for (const Node* child : children) {
        const float extent = vertical ? child->getContentSize().height * child->getScaleY()
                                      : child->getContentSize().width * child->getScaleX();
        total += extent + padding;
    }
    float cursor = vertical ? total / 2.0f : -total / 2.0f;
    for (Node* child : children) {
        if (vertical) {
            const float extent = child->getContentSize().height * child->getScaleY();
            // The cursor marks the item's upper edge and the position its middle, which relies on
            // the centred anchor set by MenuItem().
            child->setPosition(0, cursor - extent / 2.0f);
            cursor -= extent + padding;
        } else {
            const float extent = child->getContentSize().width * child->getScaleX();
            child->setPosition(cursor + extent / 2.0f, 0);
            cursor += extent + padding;
        }
    }
}

}  // namespace

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createObject<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    normal_ = pictureNamed(normal);
    // Only the normal picture is required: it gives the item its size, and so its touch area, and
    // stands in for the other two.
    if (!normal_) return false;
    selectedImage_ = pictureNamed(selected);
    disabled_ = pictureNamed(disabled);
    for (Sprite* picture : {normal_, selectedImage_, disabled_}) {
        if (!picture) continue;
        picture->setAnchorPoint({0, 0});
        addChild(picture);
    }
    setContentSize(normal_->getContentSize());
    callback_ = std::move(callback);
    showPicture();
    return true;
}

void MenuItemImage::showPicture() {
    // Each state falls back to the normal picture when it has none of its own.
    Sprite* shown = normal_;
    // Being disabled outweighs being pressed: a disabled item without a picture for that state
    // shows the normal one even while selected_ is set.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Sprite* picture : {normal_, selectedImage_, disabled_}) {
        if (picture) picture->setVisible(picture == shown);
    }
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showPicture();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showPicture();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showPicture();
}

Menu* Menu::create() { return createObject<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    Layer::init();
    const Size size = Director::getInstance()->getWinSize();
    setPosition(size.width / 2, size.height / 2);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) { alignItems(getChildren(), padding, true); }

void Menu::alignItemsHorizontallyWithPadding(float padding) { alignItems(getChildren(), padding, false); }

void Menu::onEnter() {
    Layer::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, priority_, true);
}

void Menu::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    // A press cut short by leaving is undone without its callback, so the item does not come back
    // looking pressed.
    if (pressed_) pressed_->unselected();
    pressed_ = nullptr;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const auto& children = getChildren();
    // The item drawn on top wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over, so an item lying beneath them can take the
        // touch.
        if (item && item->isVisible() && item->isEnabled() && containsWorldPoint(*item, touch.getLocation())) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (pressed_ || !enabled_ || !isShownOnScreen(*this)) return false;
    pressed_ = itemForTouch(*touch);
    if (!pressed_) return false;
    pressed_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* under = itemForTouch(*touch);
    if (under == pressed_) return;
    // Sliding onto another item presses that one instead.
    if (pressed_) pressed_->unselected();
    // Off the items this becomes null, and lifting the finger there calls nothing; sliding back
    // onto an item presses it again.
    pressed_ = under;
    if (pressed_) pressed_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    MenuItem* item = pressed_;
    // Cleared before the callback runs, so that an onExit() it sets off finds no pressed item left
    // to undo.
    pressed_ = nullptr;
    if (!item) return;
    item->unselected();
    if (itemForTouch(*touch) != item) return;
    // The callback may remove the menu (or replace the scene): keep both alive through it.
    retain();
    item->retain();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (pressed_) pressed_->unselected();
    pressed_ = nullptr;
}

}  // namespace engine
