#pragma once
// Steps every running action, once per frame. The Director owns one and
// registers its update() as a scheduler client that runs before node updates.
//
// Rules:
// - Targets are stepped in the order they first got an action, and each
//   target's actions in the order they were added. A finished action is
//   stopped and dropped in the same update that finished it.
// - The manager retains every target that has actions and every action it
//   runs, so neither dies in the middle of a step. A target with no actions
//   left is let go (its paused flag goes with it: Node passes its own paused
//   state to addAction, so actions started on a paused node start paused).
// - addAction's `paused` applies when the target has no actions yet;
//   otherwise the target's current paused state applies.
// - Removing actions is safe at any time, including from inside an action's
//   callback during update(): a call-back may stop its own action, stop other
//   actions, or remove (and clean up) its own node. Removed actions are
//   stopped at once and are not stepped again.
// - Actions added during update() get their first step in the next update.
// - An action object runs on one target at a time; adding one that is
//   already running is logged as an error and ignored.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Stops every action of `target` with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first running action of `target` with that tag, or nullptr. A
    // finished action is dropped in the update that finished it, so this
    // returns nullptr afterwards; isDone() on the result answers whether it
    // completed within the current frame.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;

    Element* find(const Node* target) const;
    void detach(Element* element, std::size_t index, std::vector<Ref*>& toRelease);
    void collect(std::vector<Ref*>& toRelease);
    void releaseAll(std::vector<Ref*>& toRelease);

    std::vector<std::unique_ptr<Element>> m_elements;   // in first-use order
    std::unordered_map<const Node*, Element*> m_index;
    int m_updateDepth = 0;
    std::vector<Ref*> m_deferred;   // released once update() has finished
};

} // namespace engine
