#pragma once
// The scene-graph node: a position, anchor, size, scale, visibility, opacity and colour; children
// drawn in z-order (arrival order breaking ties); enter and exit hooks; actions and schedules.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
struct ActionTarget;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Hierarchy. A parent retains its children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Cleanup stops the child's actions and schedules (and those of its descendants).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Moves a child to a new z-order; among equal z-orders it now comes last.
    virtual void reorderChild(Node* child, int localZOrder);
    // Brings the children into draw order. Every reader of the children sorts first, so the order
    // seen never depends on whether a frame was drawn since the last change.
    void sortAllChildren() const;
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const {
        sortAllChildren();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size() - holes_; }
    // Makes room for that many children at once (nodes that know how many they will hold).
    void reserveChildren(size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const {
        if (contentStale_) bringContentUpToDate();
        return contentSize_;
    }
    virtual void setScale(float scale);
    virtual float getScale() const { return scaleX_; }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Scenes and layers place their bottom-left corner at the position and scale about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    // Rectangle of the content in the parent's space.
    Rect getBoundingBox() const;

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Opacity as drawn in the last frame: multiplied by the ancestors' when they cascade.
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // Mirrors the node's own picture; children are not mirrored.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    // Transforms between this node's space, its parent's and design space ("world").
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Life cycle: a node is running while it is in the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its descendants.
    virtual void cleanup();

    // Drawing: visit draws the children of negative z, then the node itself, then the rest. When
    // the renderer discards pictures, visit goes only where a node's draw has effects.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, std::uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& transform) {}

    // Actions (run by the director's action manager; paused while the node is not running).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (run by the director's scheduler; paused while the node is not running).
    // An interval of 0 runs every frame; repeat counts the calls after the first (kRepeatForever).
    // Lower priorities run earlier in a frame.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f, int priority = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key, int priority = 0);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

protected:
    // For a node whose draw does more than make pictures: it is drawn even when pictures are
    // discarded (a run that shows nothing).
    void setDrawHasEffects(bool effects);
    // For a node whose size comes from work worth doing only when someone looks (text laid out
    // when it is first drawn or measured): the next reader of the size runs layOutContent first.
    void markContentStale() { contentStale_ = true; }
    virtual void layOutContent() {}

private:
    void bringContentUpToDate() const;
    void insertChild(Node* child, int localZOrder);
    void addDrawEffectsUpward(int delta);
    void detachChild(Node* child, size_t index, bool cleanup);
    void closeHoles(bool notePlaces) const;

    // What moving and re-sorting a node touches, first: for a crowd of sprites too many for the
    // caches, one cache line of each rather than two or three.
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Vec2 position_;

    // Mutable: sorting only brings the list up to date with the z-orders and arrivals.
    mutable std::vector<Node*> children_;
    // The action manager's record of this node's actions, while it has any: found without a search.
    friend class ActionManager;
    ActionTarget* actionTarget_ = nullptr;
    // Where this node stands in its parent's list: noted whenever the list moves it.
    mutable size_t placeInParent_ = 0;
    mutable bool reorderDirty_ = false;
    bool drawHasEffects_ = false;
    int drawEffectsInSubtree_ = 0;  // this node and its descendants that set drawHasEffects

    Vec2 anchorPoint_;
    Size contentSize_;
    mutable bool contentStale_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool ignoreAnchorPointForPosition_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool flippedX_ = false;

    bool running_ = false;

    // Read when looking nodes up, not in every frame: after what is.
    int tag_ = kInvalidTag;
    // Removed children leave holes (null) in the list until the next sort closes it up at once:
    // erasing each from a list of tens of thousands would move the rest every time.
    mutable std::uint32_t holes_ = 0;
    std::string name_;
};

}  // namespace engine
