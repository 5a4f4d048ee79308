/*
 * Keeps a train's row of pictures in step with its head position, floor and doors. Moving,
 * updating, changing floor and swapping door pictures all end in spriteUpdate, which reads the
 * track's direction from the train manager and places each segment behind the head. Every picture
 * is both retained here and listed in the layer under a floor and a band, so it has to be removed
 * with the same floor and band it was added with.
 */
#include "sim/TrainObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "math/Direction.h"
#include "sim/TrainManager.h"
#include "sim/StateMove.h"
#include "world/GameSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"

namespace {
constexpr float kPictureScale = 0.5f;
const engine::Vec2 kUpperAnchor(0.5f, 0.414f);
const engine::Vec2 kLowerAnchor(0.5f, 1.435f);
constexpr std::uint8_t kOtherFloorOpacity = 127;
constexpr int kUpperBand = 0;
constexpr int kLowerBand = 1;

// The drawings repeat every three segments: segment 4 of "train1" with "upper" loads
// "train1_1_upper.png". The result is null when the sprite cannot be created, and callers check
// for that.
GameSprite* segmentPicture(const std::string& name, int segment, const char* picture, const engine::Vec2& anchor) {
    GameSprite* sprite =
        GameSprite::create(name + "_" + std::to_string(segment % TrainObject::SEGMENTS_PER_CAR) + "_" + picture + ".png");
    if (sprite) {
        sprite->setScale(kPictureScale);
        sprite->setAnchorPoint(anchor);
    }
    return sprite;
}
}  // namespace

TrainObject* TrainObject::create(GameSpriteLayer* layer, const std::string& name, int cars) {
    return makeObject<TrainObject>(layer, name, cars);
}

// Takes each picture out of the layer before giving up its own reference, using the stored floor
// that addLayer filed it under.
TrainObject::~TrainObject() {
    for (Segment& segment : segments) {
        if (layer && segment.upper) layer->removeSprite(segment.upper, floor, kUpperBand);
        if (layer && segment.lower) layer->removeSprite(segment.lower, floor, kLowerBand);
        engine::assignRetained(segment.upper, static_cast<GameSprite*>(nullptr));
        engine::assignRetained(segment.lower, static_cast<GameSprite*>(nullptr));
    }
}

bool TrainObject::init(GameSpriteLayer* spriteLayer, const std::string& name, int cars) {
    layer = spriteLayer;
    spriteName = name;
    segmentCount = SEGMENTS_PER_CAR * cars;
    segments.resize(static_cast<std::size_t>(segmentCount));
    for (int n = 0; n < segmentCount; ++n) {
        Segment& segment = segments[static_cast<std::size_t>(n)];
        engine::assignRetained(segment.upper, segmentPicture(name, n, "upper", kUpperAnchor));
        engine::assignRetained(segment.lower, segmentPicture(name, n, "lower", kLowerAnchor));
    }
    return true;
}

// Writes the field and the slot together. Setting the slot alone would leave getRailId and
// spriteUpdate on the old track.
void TrainObject::setRailId(int rail) {
    railId = rail;
    params[TRAIN_PARAM_RAIL].setInt(rail);
}

void TrainObject::addLayer(GameSpriteLayer* spriteLayer, int trainFloor) {
    layer = spriteLayer;
    // Stored before the sprites are added, because later removals and the faintness test rely on
    // it.
    floor = trainFloor;
    if (!layer) return;
    for (Segment& segment : segments) {
        if (segment.upper) layer->addSprite(segment.upper, floor, kUpperBand);
        if (segment.lower) layer->addSprite(segment.lower, floor, kLowerBand);
    }
    spriteUpdate();
}

void TrainObject::setPosition(const Vector3& p) {
    position = p;
    QuarterViewManager::getInstance()->calc(screenPosition, position);
    spriteUpdate();
}

void TrainObject::onUpdate(float dt) {
    BaseObject::onUpdate(dt);
    spriteUpdate();
}

void TrainObject::setTargetFloor(int shown) {
    otherFloor = shown != floor;
    for (const Segment& segment : segments) {
        if (segment.upper) segment.upper->setOpacity(otherFloor ? kOtherFloorOpacity : 255);
        // Lower pictures are not faded, since spriteUpdate hides them entirely on another floor.
        if (segment.lower) segment.lower->setOpacity(255);
    }
    spriteUpdate();
}

void TrainObject::openDoor() { changeUpperPictures("upper_open"); }

void TrainObject::closeDoor() { changeUpperPictures("upper"); }

void TrainObject::changeUpperPictures(const char* picture) {
    for (int i = 0; i < segmentCount; ++i) {
        Segment& segment = segments[static_cast<std::size_t>(i)];
        GameSprite* fresh = segmentPicture(spriteName, i, picture, kUpperAnchor);
        // If the new picture cannot be made, the segment keeps its present one and stays in the
        // layer.
        if (!fresh) continue;
        // The old picture must leave the layer while the segment still holds it; the next line
        // drops that reference.
        if (segment.upper && layer) layer->removeSprite(segment.upper, floor, kUpperBand);
        engine::assignRetained(segment.upper, fresh);
        // The new sprite does not take over the old one's opacity, so the faint look has to be
        // applied again.
        fresh->setOpacity(otherFloor ? kOtherFloorOpacity : 255);
        if (layer) layer->addSprite(fresh, floor, kUpperBand);
    }
    spriteUpdate();
}

void TrainObject::spriteUpdate() {
    // Where the cars show matters to their pictures alone (batches of games show none).
    if (engine::Director::getInstance()->getRenderer().discardsPictures()) return;
    const RAIL_INFO* rail = TrainManager::getInstance()->getRailInfo(railId);
    if (!rail) return;
    const int d = rail->dir;
    const Vector3 back = State::simDir2Vector(State::getDirRev(d));
    // On tracks running up or left the pairs are taken from the last, so the front drawing leads.
    const bool reversed = d == State::SIM_DIR_UPPER || d == State::SIM_DIR_LEFT;
    const bool flip = d == State::SIM_DIR_RIGHT || d == State::SIM_DIR_LEFT;
    QuarterViewManager* view = QuarterViewManager::getInstance();
    for (int i = 0; i < segmentCount; ++i) {
        // With 9 segments on a reversed track, i = 0 puts segment 8 at the head and i = 8 puts
        // segment 0 at the tail.
        const Segment& segment = segments[static_cast<std::size_t>(reversed ? segmentCount - 1 - i : i)];
        // `i` counts tiles behind the head whichever segment is drawn there, so reversing changes
        // the pictures and not the places.
        const Vector3 p = position + back * static_cast<float>(i);
        Vector3 screen;
        view->calc(screen, p);
        // Tested per segment, so the front can show while the rear is still outside the grid.
        const bool inside = State::isArea(p);
        for (GameSprite* sprite : {segment.upper, segment.lower}) {
            if (!sprite) continue;
            sprite->setFlip(flip);
            sprite->setPosition(screen.x, screen.y);
            // On another floor only the faint upper picture shows, as for ground objects.
            const bool shown = inside && !(otherFloor && sprite == segment.lower);
            sprite->setVisible(shown);
            if (shown) {
                // The projected depth becomes the drawing order among the parent's children.
                // Hidden sprites skip this and are sorted again once they show.
                if (engine::Node* parent = sprite->getParent()) parent->reorderChild(sprite, static_cast<int>(screen.z));
            }
        }
    }
}
