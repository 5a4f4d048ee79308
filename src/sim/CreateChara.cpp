/*
 * Builds a passenger in a fixed order: tile lookup, object, parameter slots, registration, and
 * last the reservation of its target tile.
 */
#include "sim/CreateChara.h"

#include "math/CMath_ios.h"
#include "sim/CharaObject.h"
#include "sim/StateMove.h"
#include "sim/WaitingCount.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace State {

CharaObject* createChara(GameSpriteLayer* layer, const Vector3& position, int color, int targetIndex) {
    // Looked up before anything is made, so a position off the map returns null with nothing to
    // undo.
    SimTile* tile = getTile(position);
    if (!tile) return nullptr;
    CharaObject* chara = CharaObject::create(layer);
    if (!chara) return nullptr;
    chara->setPosition(position);
    chara->param(CHARA_PARAM_START_GROUP).setInt(tile->getParam(TILE_PARAM_GROUP).getInt());
    chara->param(CHARA_PARAM_TARGET).setInt(targetIndex);
    chara->param(CHARA_PARAM_FLOOR).setInt(static_cast<int>(position.y));
    chara->param(CHARA_PARAM_COLOR).setInt(color);
    chara->param(CHARA_PARAM_SPEED).setFloat(CMath_ios::frand(1.2f, 1.8f, 1000));
    chara->param(CHARA_PARAM_TURN_OFFSET).setFloat(CMath_ios::frand(-0.4f, 0.4f, 1000));
    // Registration starts the "init" state, so the slots above must already be filled when it
    // runs.
    ObjectManager::getInstance()->addObject(chara);
    reserveTarget(chara, SimTileData::getInstance()->getTargetTile(targetIndex));
    return chara;
}

}  // namespace State
