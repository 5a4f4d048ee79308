/*
 * Gives world objects their ids, their state changes and their projection to the screen. A state
 * is asked for by name and entered only in changeState; onUpdate runs the current one.
 */
#include "world/BaseObject.h"

#include "engine/scene/Node.h"
#include "world/QuarterViewManager.h"
#include "world/SimState.h"
#include "world/SimStateManager.h"

namespace {
int s_nextObjectId = 0;
const std::string kNoState;
}  // namespace

BaseObject::BaseObject() : id(s_nextObjectId++) {}

BaseObject::~BaseObject() = default;

// Leaves y, the floor, as it is.
void BaseObject::setPosition(int x, int z) {
    position.x = static_cast<float>(x);
    position.z = static_cast<float>(z);
}

void BaseObject::setPosition(const Vector3& p) { position = p; }

void BaseObject::addPosition(const Vector3& delta) { setPosition(position + delta); }

bool BaseObject::isSpriteFlip() const { return direction == 0 || direction == 1; }

void BaseObject::onUpdate(float dt) {
    // The state goes first, so the projection below already includes any move it makes in this
    // frame.
    if (state) state->onMain(this);
    QuarterViewManager::getInstance()->calc(screenPosition, position);
}

bool BaseObject::changeState() {
    if (state) state->onDestroy(this);
    state = SimStateManager::getInstance()->getState(getRequestedState());
    // Cleared after the lookup has used it but before onInit, so a request made while entering the
    // state survives.
    requestedState = nullptr;
    if (state) state->onInit(this);
    return true;
}

const std::string& BaseObject::getRequestedState() const { return requestedState ? *requestedState : kNoState; }

const std::string& BaseObject::getStateName() const { return state ? state->name : kNoState; }

Vector3 BaseObject::projectOnCell() const {
    QuarterViewManager* view = QuarterViewManager::getInstance();
    Vector3 screen;
    view->calc(screen, position);
    Vector3 farCorner;
    // Half a cell back on both axes: from column 6, row 6 the depth is taken at 5.5, 5.5.
    view->calc(farCorner, position - Vector3(0.5f, 0, 0.5f));
    screen.z = farCorner.z;
    return screen;
}

void BaseObject::placeSprite(engine::Node* sprite, const Vector3& screen) {
    sprite->setPosition(screen.x, screen.y);
    if (engine::Node* parent = sprite->getParent()) parent->reorderChild(sprite, static_cast<int>(screen.z));
}
