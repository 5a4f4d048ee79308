#pragma once
// Everything of a running game that its own clock moves, as numbers to compare: the shared
// values (their bits), every passenger and train with its parameter slots, the tracks' gauges,
// the batches still to come and the scene's timers. Reading it draws no random number.

#include <vector>

#include "game/GameOutcome.h"
#include "game/GameScene.h"
#include "sim/CharaObject.h"
#include "sim/TrainManager.h"
#include "sim/TrainObject.h"
#include "stage/GlobalParam.h"
#include "world/ObjectManager.h"

inline std::vector<double> gameState(GameScene* scene) {
    std::vector<double> values;
    // Pointers differ between runs; what they point at is compared on its own.
    auto bits = [&](const Var& v) {
        if (v.getType() != Var::TYPE_POINTER) values.push_back(static_cast<double>(static_cast<unsigned>(v.getInt())));
    };
    for (const Var& slot : GlobalParam::getInstance()->slots) bits(slot);
    ObjectManager* objects = ObjectManager::getInstance();
    for (int i = 0; i < objects->getPassengerCount(); ++i) {
        const auto* c = static_cast<const CharaObject*>(objects->getPassenger(i));
        const Vector3& p = c->getPosition();
        values.insert(values.end(), {p.x, p.y, p.z, static_cast<double>(c->getStateName().size())});
        for (int slot = 0; slot < CHARA_PARAM_NUM; ++slot) {
            bits(c->param(slot));
        }
    }
    TrainManager* trains = TrainManager::getInstance();
    for (int i = 0; i < trains->getTrainCount(); ++i) {
        const TrainObject* t = trains->getTrain(i);
        const Vector3& p = t->getPosition();
        values.insert(values.end(), {p.x, p.y, p.z});
        for (int slot = 0; slot < TRAIN_PARAM_NUM; ++slot) {
            bits(t->getParam(slot));
        }
    }
    for (int i = 0; i < trains->getRailCount(); ++i) {
        const RAIL_INFO* rail = trains->getRailInfo(trains->getRailId(i));
        values.insert(values.end(), {rail->gaugeValue, static_cast<double>(rail->mark)});
    }
    for (int i = 0; i < scene->exitRequests.getCount(); ++i) {
        const ExitPeopleRequest& r = *scene->exitRequests[i];
        values.insert(values.end(), {double(r.exit), double(r.colour), double(r.remaining), r.timer});
    }
    values.insert(values.end(), {scene->elapsed, double(scene->step), lastGameOutcome().seconds});
    return values;
}
