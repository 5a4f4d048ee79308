#pragma once
// Runs the actions of every node, once per frame, targets in the order they first got an action.
// A target is retained while it has actions, so a node removed without cleanup lives on until
// its actions end.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    // Steps the actions of one target (unless paused) as a frame would: for a clock that runs
    // some nodes faster than the frames.
    void updateTarget(const Node* target, float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are actions removed during the frame
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void stepElement(Element& element, float dt);
    void dropSlot(Element& element, std::size_t index);
    // Drops empty slots, and the element when it has no action left (not while updating).
    void compact(Element* element);
    void compactAll();

    std::vector<Element*> elements_;  // null slots are elements dropped outside an update
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
