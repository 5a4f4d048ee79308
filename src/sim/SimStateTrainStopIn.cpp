#include "sim/SimStateTrainStopIn.h"

#include <algorithm>

#include "sim/CharaObject.h"
#include "sim/StateMove.h"
#include "sim/TrainStateSupport.h"
#include "sim/WaitingCount.h"
#include "stage/GameTally.h"
#include "ui/TelopSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/GroundPicture.h"
#include "world/QuarterViewManager.h"
#include "world/TMXData.h"

using namespace TrainStates;

namespace {
// The result captions by the floor level of a spot's boarders (levels 1, 2, 3 and up).
const char* const kResultCaptions[] = {nullptr, "telop_result0.png", "telop_result1.png", "telop_result2.png"};
constexpr int kFeverLevel = 3;

CharaObject* chara(List* node) { return static_cast<CharaObject*>(node); }

// A passenger on its way into the train: in "exit", or asked to enter it this frame (the object
// manager applies the request at the end of its pass).
bool isBoarding(const CharaObject* c) {
    return c->getStateName() == "exit" || c->getRequestedState() == "exit";
}

// Takes on every passenger of the spot waiting for this train; the number boarding.
int board(SimTile* spot, int type) {
    const bool everyone = isDemo();
    int boarders = 0;
    for (List* node = spot->getObjectChain()->getNext(); node; node = node->getNext()) {
        CharaObject* c = chara(node);
        // A passenger with a request pending is already on its way elsewhere and counted once.
        if (c->getStateName() != "goal" || c->isChangeState()) continue;
        if (!everyone && c->param(CHARA_PARAM_COLOR).getInt() % 4 != type) continue;
        ++boarders;
        // Its reservation and waiting count go when it enters "exit".
        State::changeStateRequest(c, "exit");
        Var& people = global(GLOBAL_PARAM_PEOPLE);
        people.setInt(people.getInt() + 1);
        gameTally().addCarried(c->param(CHARA_PARAM_COLOR).getInt());
    }
    return boarders;
}

void showResult(TrainObject* t, SimTile* spot, int boarders) {
    const int level = std::min(TMXData::Object::getFloorIndex(boarders), kFeverLevel);
    if (level == 0) return;
    if (level == kFeverLevel) playEffect("se_fever.mp3");
    TelopSprite* caption = TelopSprite::create(kResultCaptions[level]);
    GameSpriteLayer* layer = t->getLayer();
    if (!caption || !layer) return;
    Vector3 screen;
    QuarterViewManager::getInstance()->calc(screen, spot->getPosition());
    caption->setPosition(screen.x, screen.y);
    layer->addEffectSprite(caption, static_cast<int>(spot->getPosition().y));
    caption->play(TelopSprite::kRiseAndFade, true);
}

// One boarder fewer waits on the spot; its floor picture follows the count.
void leaveSpot(SimTile* spot) {
    Var& waiting = spot->getParam(TILE_PARAM_WAIT_NUM);
    waiting.setInt(std::max(0, waiting.getInt() - 1));
    const int level = TMXData::Object::getFloorIndex(waiting.getInt());
    if (spot->getParam(TILE_PARAM_FLOOR_LEVEL).getInt() == level) return;
    spot->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(level);
    if (GroundPicture* ground = spot->getGroundObject()) ground->changeFloorPicture(TMXData::Object::getFloorFile(level));
}
}  // namespace

void SimState_TrainStopIn::onInit(BaseObject* object) {
    TrainObject* t = train(object);
    for (int slot : {TRAIN_PARAM_PHASE, TRAIN_PARAM_TIMER, TRAIN_PARAM_WAVE}) t->getParam(slot).setInt(0);
    if (const RAIL_INFO* rail = railOf(t)) {
        const int type = t->getParam(TRAIN_PARAM_TYPE).getInt();
        for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
            SimTile* spot = rail->goalTiles.get(i);
            showResult(t, spot, board(spot, type));
        }
    }
    playEffect("se_trainbell.mp3");
}

void SimState_TrainStopIn::onMain(BaseObject* object) {
    TrainObject* t = train(object);
    if (const RAIL_INFO* rail = railOf(t)) {
        for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
            for (List* node = rail->goalTiles.get(i)->getObjectChain()->getNext(); node; node = node->getNext()) {
                const CharaObject* c = chara(node);
                // Not yet inside: the train waits.
                if (isBoarding(c) && c->param(CHARA_PARAM_STATE_WORK).getInt() == 0) return;
            }
        }
    }
    State::changeState(t, "train_move_out");
}

void SimState_TrainStopIn::onDestroy(BaseObject* object) {
    const RAIL_INFO* rail = railOf(train(object));
    if (!rail) return;
    for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
        SimTile* spot = rail->goalTiles.get(i);
        for (List* node = spot->getObjectChain()->getNext(); node; node = node->getNext()) {
            CharaObject* c = chara(node);
            if (c->getStateName() != "exit" || c->removeRequest) continue;
            State::freeWaitPlace(c);
            c->removeRequest = true;
            leaveSpot(spot);
        }
    }
}
