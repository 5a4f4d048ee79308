#include "world/ObjectManager.h"

#include "core/Prefetch.h"
#include "stage/GlobalParam.h"
#include "world/GameSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/GroundObject.h"
#include "world/TMXData.h"

namespace {
bool floorLocked() { return (*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt() == 1; }
int floorOf(const BaseObject& object) { return static_cast<int>(object.getPosition().y); }
}  // namespace

ObjectManager::~ObjectManager() {
    for (int i = passengers.getCount() - 1; i >= 0; --i) delete passengers.get(i);
    for (int i = grounds.getCount() - 1; i >= 0; --i) {
        GroundObject* ground = grounds.get(i);
        if (layer) {
            for (int band = 0; band < 2; ++band) {
                if (GameSprite* sprite = ground->getSprite(band)) layer->removeSprite(sprite, floorOf(*ground), band);
            }
        }
        delete ground;
    }
    for (int i = touchObjects.getCount() - 1; i >= 0; --i) {
        BaseObject* touchObject = touchObjects.get(i);
        if (layer && touchObject->getSprite()) layer->removeEffectSprite(touchObject->getSprite(), floorOf(*touchObject));
        delete touchObject;
    }
}

void ObjectManager::addObject(BaseObject* passenger) {
    passenger->changeStateRequest("init");
    passenger->changeState();
    if (layer && passenger->getSprite()) layer->addSprite(passenger->getSprite(), floorOf(*passenger), 0);
    // Placed now: one added after this frame's pass would otherwise show at its floor's corner.
    passenger->setZOrder();
    passengers.add(passenger);
    if (!floorLocked()) passenger->setTargetFloor(targetFloor);
}

void ObjectManager::deleteObject(BaseObject* passenger) {
    for (int i = 0; i < passengers.getCount(); ++i) {
        if (passengers.get(i) == passenger) {
            passengers.remove(i);
            break;
        }
    }
    delete passenger;
}

void ObjectManager::addGroundObject(GroundObject* ground, int column, int floor, int row) {
    ground->setPosition(Vector3(static_cast<float>(column), static_cast<float>(floor), static_cast<float>(row)));
    if (layer) {
        for (int band = 0; band < 2; ++band) {
            if (GameSprite* sprite = ground->getSprite(band)) layer->addSprite(sprite, floor, band);
        }
    }
    ground->setZOrder();
    grounds.add(ground);
}

void ObjectManager::changeGroundSprite(GroundObject* ground, const std::string& name, int index) {
    const int floor = floorOf(*ground);
    if (GameSprite* old = ground->getSprite(index); old && layer) layer->removeSprite(old, floor, index);
    ground->createSprite(name, index);
    // Crowd and trouble pictures sit like the plain floor picture of object 1.
    ground->setAnchorPoint(TMXData::Object::getAnchorPoint(1, 0), index);
    if (GameSprite* fresh = ground->getSprite(index); fresh && layer) layer->addSprite(fresh, floor, index);
    ground->setZOrder();
    if (!floorLocked()) ground->setTargetFloor(targetFloor);
}

void ObjectManager::addTouchObject(BaseObject* touchObject) {
    if (layer && touchObject->getSprite()) layer->addEffectSprite(touchObject->getSprite(), floorOf(*touchObject));
    touchObject->setZOrder();
    touchObjects.add(touchObject);
}

void ObjectManager::removeTouchObject(BaseObject* touchObject) {
    for (int i = 0; i < touchObjects.getCount(); ++i) {
        if (touchObjects.get(i) == touchObject) {
            touchObjects.remove(i);
            break;
        }
    }
    if (layer && touchObject->getSprite()) layer->removeEffectSprite(touchObject->getSprite(), floorOf(*touchObject));
}

void ObjectManager::setTargetFloor(int floor) {
    if (floorLocked()) return;
    targetFloor = floor;
    for (int i = 0; i < passengers.getCount(); ++i) passengers.get(i)->setTargetFloor(floor);
    for (int i = 0; i < grounds.getCount(); ++i) grounds.get(i)->setTargetFloor(floor);
}

namespace {
// A crowd of tens of thousands does not fit the caches: the update walk asks for the lines of the
// passenger this many places ahead, so they are on their way while the ones before it run. What
// a passenger points to (its sprite, its tiles) needs no asking: the sprites lie in the same order
// in their pool, which the processor follows by itself, and the few tiles a crowd stands on stay
// in the caches. Asking for those as well cost 55 instructions a passenger and saved no time.
constexpr int kPassengersAhead = 8;
// A crowd up to this size (some 0.6 KB of memory a passenger with its sprite) stays in the caches
// from frame to frame; there asking ahead only costs (a fifth of a Takao frame).
constexpr int kCrowdInCaches = 4000;
}  // namespace

void ObjectManager::onUpdate(float dt) {
    const bool askAhead = passengers.getCount() > kCrowdInCaches;
    // A passenger's frame asks for its own changes only (others ask from outside the pass, before
    // it), so what it asked for is known as soon as its frame is over.
    asked.clear();
    // The count is read again after every call: passengers added during the pass run in it too.
    for (int i = 0; i < passengers.getCount(); ++i) {
        // The last few of a crowd that large go unasked.
        if (askAhead && i + kPassengersAhead < passengers.getCount()) {
            prefetchLines<BaseObject::kEveryFrameBytes>(passengers.get(i + kPassengersAhead));
        }
        BaseObject* passenger = passengers.get(i);
        passenger->onUpdate(dt);
        if (passenger->isChangeState() || passenger->removeRequest) asked.push_back(i);
    }
    for (const int i : asked) {
        if (passengers.get(i)->isChangeState()) passengers.get(i)->changeState();
    }
    // Last to first, as ever; the list closes up once, not once for every passenger that left.
    bool left = false;
    for (auto at = asked.rbegin(); at != asked.rend(); ++at) {
        const int i = *at;
        if (!passengers.get(i)->removeRequest) continue;
        delete passengers.get(i);
        passengers[i] = nullptr;
        left = true;
    }
    if (left) passengers.removeIf([](const BaseObject* passenger) { return passenger == nullptr; });
}
