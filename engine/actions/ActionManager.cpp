/*
 * Keeps one list of actions per node and steps them all from update(). A removal runs in three
 * moves: detach() empties the slot and stops the action, collect() drops lists with nothing left,
 * and releaseAll() gives the references back. While m_updateDepth is above zero the last two hold
 * back, so the lists being walked keep their indexes and released objects wait in m_deferred.
 * m_elements owns the lists and sets the order, m_index finds them by node, and the two must
 * change together.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// One node's actions in the order they were added. Each Element sits in its own unique_ptr, so its
// address stays the same when m_elements grows; m_index and a running update() depend on that.
struct ActionManager::Element {
    Node* target = nullptr;          // retained
    std::vector<Action*> actions;    // retained; nullptr = removed slot
    bool paused = false;

    bool empty() const
    {
        return std::all_of(actions.begin(), actions.end(), [](const Action* a) { return a == nullptr; });
    }
};

ActionManager::ActionManager() = default;

// The lists hold raw pointers with hand-counted references, so destroying the vectors would not
// release the nodes and actions.
ActionManager::~ActionManager()
{
    removeAllActions();
}

// Compares addresses only and does not touch the node. nullptr is never a key, so a null target
// simply finds no list.
ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action != nullptr, "ActionManager::addAction: action must not be null");
    ENGINE_ASSERT(target != nullptr, "ActionManager::addAction: target must not be null");
    // The return does not rely on ENGINE_ASSERT ending the call.
    if (!action || !target) return;
    // A set target means started and not yet stopped. Starting the action again would overwrite
    // its m_target and put it in two slots; once stopped, it may be added again.
    if (action->getTarget() != nullptr) {
        ENGINE_ASSERT(false, "ActionManager::addAction: the action is already running");
        return;
    }

    // The list takes a single reference on its node, however many actions follow; collect() hands
    // it back with the list. `paused` is read only when the list is created.
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        target->retain();
        element = created.get();
        m_index[target] = element;
        m_elements.push_back(std::move(created));
    }
    // The action is retained and listed before it starts, so code reached from startWithTarget()
    // already finds it here.
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Takes the action out of its slot first, so that anything stop() sets off
// no longer finds it, then stops it; the reference goes to `toRelease`.
void ActionManager::detach(Element* element, std::size_t index, std::vector<Ref*>& toRelease)
{
    Action* action = element->actions[index];
    // Empty slots are passed over, so callers may run through every index without checking.
    if (!action) return;
    element->actions[index] = nullptr;
    // An action that has already let go of its node is not stopped a second time.
    if (action->getTarget() != nullptr) action->stop();
    toRelease.push_back(action);
}

// Drops empty lists and their targets' references (only outside update(),
// which walks the lists by index).
void ActionManager::collect(std::vector<Ref*>& toRelease)
{
    // Erasing here would shift the indexes update() is using; the outermost update() calls again
    // when it is done.
    if (m_updateDepth > 0) return;
    // The index moves on only when a list is kept. With lists A, B, C and B empty, erasing index 1
    // puts C there, so index 1 is looked at again.
    for (std::size_t i = 0; i < m_elements.size();) {
        Element* element = m_elements[i].get();
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // The node is read before the erase below, which destroys the Element.
            toRelease.push_back(element->target);
            m_index.erase(element->target);
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Releasing may delete nodes and actions whose destructors call back into the
// manager; by now every list is consistent, so that is safe.
void ActionManager::releaseAll(std::vector<Ref*>& toRelease)
{
    // An action may be in the middle of its own step, so its last reference must not go yet.
    if (m_updateDepth > 0) {
        m_deferred.insert(m_deferred.end(), toRelease.begin(), toRelease.end());
        toRelease.clear();
        return;
    }
    // The references move to a local batch first, so `toRelease` is already empty when the first
    // destructor runs.
    std::vector<Ref*> batch;
    batch.swap(toRelease);
    for (Ref* ref : batch) ref->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    std::vector<Ref*> toRelease;
    auto removeFrom = [&](Element* element) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                detach(element, i, toRelease);
                return true;
            }
        }
        return false;
    };
    // The original target outlives stop(), so the list is found even for an action that has
    // stopped itself. If it is not there, the other lists are searched until the first match.
    Element* owner = find(action->getOriginalTarget());
    if (!owner || !removeFrom(owner)) {
        for (auto& element : m_elements) {
            if (removeFrom(element.get())) break;
        }
    }
    collect(toRelease);
    releaseAll(toRelease);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    // Untagged actions all carry kTagInvalid, so accepting it would remove every one of them.
    ENGINE_ASSERT(tag != Action::kTagInvalid, "ActionManager::removeActionByTag: invalid tag");
    Element* element = find(target);
    if (!element || tag == Action::kTagInvalid) return;
    std::vector<Ref*> toRelease;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) detach(element, i, toRelease);
    }
    collect(toRelease);
    releaseAll(toRelease);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    std::vector<Ref*> toRelease;
    // The size is read again on each pass, so an action that a stop() adds to this list is removed
    // as well.
    for (std::size_t i = 0; i < element->actions.size(); ++i) detach(element, i, toRelease);
    collect(toRelease);
    releaseAll(toRelease);
}

void ActionManager::removeAllActions()
{
    std::vector<Ref*> toRelease;
    // Emptied lists stay in place until collect(), which keeps `e` valid during the walk.
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        Element* element = m_elements[e].get();
        for (std::size_t i = 0; i < element->actions.size(); ++i) detach(element, i, toRelease);
    }
    collect(toRelease);
    releaseAll(toRelease);
}

// The pointer is borrowed: no reference is added for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = find(target);
    if (!element || tag == Action::kTagInvalid) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

// Counts filled slots, because the vector may still hold emptied ones during an update().
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Action* a) { return a != nullptr; }));
}

// Without a list there is nowhere to keep the flag, so pausing a node that has no actions does
// nothing.
void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    // A depth rather than a flag, so that an update() called from within a step does not clean up
    // under the outer one.
    ++m_updateDepth;
    // Lists only grow while we walk them (removal leaves empty slots), and
    // whatever is added now waits for the next update: walk the sizes seen
    // at the start.
    const std::size_t elementCount = m_elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e].get();
        const std::size_t actionCount = element->actions.size();
        // The paused flag is tested before each action: a step that pauses its own node holds back
        // the node's remaining actions in this same frame.
        for (std::size_t i = 0; i < actionCount && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            // A removal during the step emptied the slot; the action is
            // still alive on the deferred list.
            if (element->actions[i] != action || !action->isDone()) continue;
            std::vector<Ref*> toRelease;
            detach(element, i, toRelease);
            m_deferred.insert(m_deferred.end(), toRelease.begin(), toRelease.end());
        }
    }
    // The depth drops first, since collect() and releaseAll() both test it. In a nested call it is
    // still above zero, so m_deferred is left to the outermost one.
    --m_updateDepth;

    std::vector<Ref*> toRelease;
    if (m_updateDepth == 0) toRelease.swap(m_deferred);
    collect(toRelease);
    releaseAll(toRelease);
}

} // namespace engine
