#pragma once
// Image buttons gathered in a menu. The menu sits at the centre of the screen by default and its
// items are placed around its origin; it takes a touch that begins on an item (priority -128,
// before ordinary handlers, swallowing it), shows that item pressed while the finger stays on it,
// and calls the item's callback when the finger is lifted on it.

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback (when enabled).
    virtual void activate();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button of two or three pictures: normal, pressed ("selected") and, optionally, disabled.
class MenuItemImage : public MenuItem {
public:
    // Pictures by file name, or by sprite-frame name when the cache has a frame of that name.
    // Null when the normal picture is missing.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showPicture();
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class Menu : public Layer, public TargetedTouchHandler {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDefaultPadding = 5.0f;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    // Stacks the items top to bottom (or left to right) with `padding` points between them,
    // centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Takes effect the next time the menu enters the screen.
    void setTouchPriority(int priority) { priority_ = priority; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(const Touch& touch) const;

    MenuItem* pressed_ = nullptr;
    bool enabled_ = true;
    int priority_ = kTouchPriority;
};

}  // namespace engine
