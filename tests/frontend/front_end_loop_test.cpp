// The whole loop as a player taps through it, three times in one process: title, route map, a
// station, the game to its result, back to the map, back to the title. Nothing of one game may
// survive into the next.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/scene/Director.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Menu.h"
#include "frontend/MapScene.h"
#include "frontend/TitleScene.h"
#include "game/GameScene.h"
#include "game/Tutorial.h"
#include "math/ObjHitManager.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "support/FrontEndTest.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class FrontEndLoopTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The explanation pages were seen in an earlier life of the program.
        for (const Tutorial::Page& page : Tutorial::s_pages) Lib::SaveParam::getInstance()->set(page.key, 1);
        Lib::SaveParam::getInstance()->save();
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    T* runUntilScene(int maxFrames = 120) {
        T* scene = nullptr;
        const bool arrived = runner.runUntil(
            [&] { return !engine::Director::getInstance()->isInTransition() && (scene = dynamic_cast<T*>(running())); },
            maxFrames);
        EXPECT_TRUE(arrived);
        return arrived ? scene : nullptr;
    }

    void playRound();
    // The resident set of this process, from the kernel.
    static long residentKilobytes() {
        malloc_trim(0);  // what the allocator keeps for later is not what the game holds
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        }
        return 0;
    }
};

// One round by taps from the title back to the title, through a game of Takao to its result.
void FrontEndLoopTest::playRound() {
    auto* title = dynamic_cast<TitleScene*>(running());
    ASSERT_NE(title, nullptr);
    runner.run(30);
    tap(title->getMenu()->getChildren()[0]);  // start

    MapScene* map = runUntilScene<MapScene>();
    ASSERT_NE(map, nullptr);
    expectNoGameLeft("on the map after the title");
    runner.run(2);
    ASSERT_NE(map->getMenu(), nullptr);
    tap(map->getMenu()->getChildren()[2]);  // Takao
    ASSERT_NE(map->getDialog(), nullptr);
    runner.run(30);
    tap(map->getDialog()->getButton(0));  // yes

    GameScene* game = runUntilScene<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->stage, MapScene::kTakao);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE].getInt(), 0) << "a fresh score";
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt(), 0) << "the demo is over";
    runner.run(60 * 5);
    (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE_END].setBool(true);
    ASSERT_TRUE(runner.runUntil([&] { return game->dialog != nullptr; }, 60 * 30));
    runner.run(60);
    tap(game->dialog->getButton(0));  // to the station choice

    map = runUntilScene<MapScene>();
    ASSERT_NE(map, nullptr);
    expectNoGameLeft("on the map after the game");
    runner.run(2);
    tap(map->getBackMenu()->getChildren()[0]);

    ASSERT_NE(runUntilScene<TitleScene>(), nullptr);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt(), 1);
}

TEST_F(FrontEndLoopTest, ThreeGamesInARowLeaveNothingBehind) {
    engine::Director::getInstance()->runWithScene(TitleScene::create());
    runner.run(2);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        playRound();
        if (HasFatalFailure()) return;
    }
}

// The title demo for a while, then rounds of the loop, with the resident memory after the first
// minute and at the end. In the suite a short run; scripts/soak sets $EKIMAE_SOAK_MINUTES (60)
// and $EKIMAE_SOAK_ROUNDS (10) and then also holds the memory to within 10 %.
TEST_F(FrontEndLoopTest, SoakTheDemoThenTheLoop) {
    const char* minutesText = std::getenv("EKIMAE_SOAK_MINUTES");
    const char* roundsText = std::getenv("EKIMAE_SOAK_ROUNDS");
    const bool longRun = minutesText != nullptr;
    const int minutes = longRun ? std::max(1, std::atoi(minutesText)) : 1;
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 1;
    engine::Director::getInstance()->runWithScene(TitleScene::create());
    runner.run(60 * 60);
    const long afterFirstMinute = residentKilobytes();
    for (int minute = 1; minute < minutes; ++minute) runner.run(60 * 60);
    std::printf("soak: resident %ld kB after the demo\n", residentKilobytes());
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        playRound();
        if (HasFatalFailure()) return;
        std::printf("soak: resident %ld kB after round %d\n", residentKilobytes(), round + 1);
    }
    const long atTheEnd = residentKilobytes();
    std::printf("soak: %d min of demo, %d rounds: resident %ld kB after the first minute, %ld kB at the end\n",
                minutes, rounds, afterFirstMinute, atTheEnd);
    // The sanitizers' quarantine and shadow memory make the resident set say nothing about ours.
    if (longRun && !kSanitized) {
        EXPECT_LE(atTheEnd, afterFirstMinute + afterFirstMinute / 10);
    }
}
}  // namespace
