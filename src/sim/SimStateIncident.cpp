// "angry" and "slip": the pair of a head-on collision stands still under a caption while the
// tile's trouble countdown runs, until a tap (or the title demo) clears the tile.
#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "sim/CharaObject.h"
#include "sim/PassengerStates.h"
#include "sim/StateMove.h"
#include "ui/TelopSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"
#include "world/SimTile.h"
#include "world/TileEvent.h"

namespace {
constexpr float kStandOff = 0.3f;
constexpr float kAngryCaptionRaise = 7.0f;
constexpr float kSlipCaptionRaise = 2.0f;

CharaObject* chara(BaseObject* object) { return static_cast<CharaObject*>(object); }
}  // namespace

// Position, pose and countdown are settled before the caption, so they hold even when the layer or
// the caption is missing and the function returns early.
void SimState_Incident::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    // Beside the partner, on its own side, when that point is still on its own tile.
    bool moved = false;
    int facing = c->param(CHARA_PARAM_ANIME_DIR).getInt();
    if (const CharaObject* partner = c->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>()) {
        Vector3 s = c->getPosition() - partner->getPosition();
        // A zero offset has no direction to normalize, so the point is then the partner's own
        // position. Otherwise, 0.5 apart along x becomes 0.3 on the same side.
        if (!CMath_ios::isZeroVector(s)) {
            CMath_ios::vector3Normalize(s);
            s = s * kStandOff;
        }
        const Vector3 point = partner->getPosition() + s;
        // A point across the tile's edge is refused, which keeps the passenger on the tile whose
        // countdown starts below.
        if (State::getTile(point) == c->tileParam(CHARA_PARAM_TILE)) {
            c->setPosition(point);
            moved = true;
        }
        // The reversed offset points at the partner. A quarreller that could not be moved keeps
        // its old facing, while a faller turns regardless.
        if (moved || fall) facing = State::getDirRev(State::vector2SimDir(s));
    }
    c->param(CHARA_PARAM_ANIME_DIR).setInt(facing);
    c->setAnimation(fall ? "slip" : "stand", facing);
    State::startTileCountDown(c->tileParam(CHARA_PARAM_TILE), fall ? 2 : 1);

    // Cleared first, so an early return leaves no pointer for onDestroy to act on.
    c->param(CHARA_PARAM_STATE_WORK).setInt(0);
    GameSpriteLayer* layer = c->getLayer();
    TelopSprite* caption = TelopSprite::create(fall ? "telop_slip.png" : "telop_angry.png");
    if (!layer || !caption) return;
    Vector3 screen;
    QuarterViewManager::getInstance()->calc(screen, c->getPosition());
    // At layer scale 2 a quarrel's caption is raised by 14 and a fall's by 4.
    const float raise = (fall ? kSlipCaptionRaise : kAngryCaptionRaise) * layer->getScale();
    caption->setPosition(screen.x, screen.y + raise);
    layer->addEffectSprite(caption, static_cast<int>(c->getPosition().y));
    caption->play(TelopSprite::kPulse, true);
    // Stored as the base pointer because onDestroy reads the slot back as engine::Node.
    c->param(CHARA_PARAM_STATE_WORK).setPointer(static_cast<engine::Node*>(caption));
}

void SimState_Incident::onDestroy(BaseObject* object) {
    CharaObject* c = chara(object);
    Var& work = c->param(CHARA_PARAM_STATE_WORK);
    if (work.getType() != Var::TYPE_POINTER) return;
    if (auto* caption = work.getPointer<engine::Node>(); caption && c->getLayer()) {
        // The floor must match the one given to addEffectSprite, so the passenger's height may not
        // change floor during the incident.
        c->getLayer()->removeEffectSprite(caption, static_cast<int>(c->getPosition().y));
    }
    work.setInt(0);
}
