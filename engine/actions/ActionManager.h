#pragma once
// Runs the actions of every node, once per frame, targets in the order they first got an action.
// A target is retained while it has actions, so a node removed without cleanup lives on until
// its actions end.

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// One target's actions; the target points at it while it has any.
struct ActionTarget {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null slots are actions removed during the frame
    std::size_t slot = 0;          // where it stands in the manager's list
    bool paused = false;
    std::size_t live = 0;       // actions that are not null slots
    std::size_t animating = 0;  // of them, endless animations (see setPicturesUnseen)
    bool holes = false;         // some of its actions are null slots
    std::size_t holedSlot = 0;  // where it stands in the list of those with holes while it has holes
};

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

    // While set, endless animations are not stepped: nobody sees the pictures they change.
    void setPicturesUnseen(bool unseen) { picturesUnseen_ = unseen; }

    void update(float dt);
    // Steps the actions of one target (unless paused) as a frame would: for a clock that runs
    // some nodes faster than the frames.
    void updateTarget(const Node* target, float dt);

private:
    static ActionTarget* find(const Node* target);
    void stepElement(ActionTarget& element, float dt);
    void dropSlot(ActionTarget& element, std::size_t index);
    // Drops empty slots, and the element when it has no action left (not while updating).
    void compact(ActionTarget* element);
    // Once per frame: the elements with holes, then the null slots of elements_ in one sweep.
    void compactAll();

    std::vector<ActionTarget*> elements_;  // null slots are elements dropped since the last sweep
    std::vector<ActionTarget*> holed_;     // the elements with holes, each once (null: compacted since)
    bool elementHoles_ = false;
    bool updating_ = false;
    bool picturesUnseen_ = false;
};

}  // namespace engine
