/*
 * Fills the start screen with a grey backdrop, the stacked floor maps of one station scaled to fit
 * the window, and a centred note in Japanese or English. The z-orders keep the backdrop (-1)
 * behind the floors and the note (1) in front.
 */
#include "app/TemporaryStartScene.h"

#include <cstdio>
#include <vector>

#include "app/FloorStack.h"
#include "app/GameFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/tmx/TMXTiledMap.h"

namespace {
constexpr int kShibuyaFloors = 8;
}

TemporaryStartScene* TemporaryStartScene::create() { return engine::createObject<TemporaryStartScene>(); }

bool TemporaryStartScene::init() {
    Scene::init();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({219, 219, 219, 255}), -1);

    std::vector<engine::TMXTiledMap*> floors;
    // Files are numbered from 00 to 07, and the first missing one ends the search. One that exists
    // but fails to load is left out, and the floors after it are still added.
    for (int f = 0; f < kShibuyaFloors; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "map_shibuya_%02d.tmx", f);
        if (!engine::FileUtils::getInstance()->isFileExist(name)) break;
        if (engine::TMXTiledMap* map = engine::TMXTiledMap::create(name)) floors.push_back(map);
    }
    // Without a stack the screen still shows the backdrop and the note.
    if (FloorStack* stack = FloorStack::create(floors)) {
        stack->setPosition(win.width / 2, win.height / 2);
        stack->setScale(stack->fittingScale(win));
        addChild(stack);
    }

    const bool japanese = engine::getLanguageCode() == "ja";
    engine::Label* note = engine::Label::create(
        japanese ? "駅前\nゲームの画面は制作中です" : "Ekimae\nThe game's screens are being built", kGameFont, 36,
        {win.width - 80, 0}, engine::TextAlignment::Center);
    note->setColor({40, 40, 40});
    note->setPosition(win.width / 2, win.height / 2);
    addChild(note, 1);
    return true;
}
