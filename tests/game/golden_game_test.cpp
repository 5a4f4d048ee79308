// The golden games: a fixed seed and a fixed script on each playable station for three minutes of
// game time must end in the same state, to the bit, on every compiler. A change that alters the
// game on purpose updates the hashes here and says so in its commit message.
#include <gtest/gtest.h>

#include <string>

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/input/InputScriptFile.h"
#include "engine/render/Renderer.h"
#include "game/GameOutcome.h"
#include "game/GameRecorder.h"
#include "game/GameStateHash.h"
#include "support/GameSceneTest.h"

namespace {

using GoldenGameTest = GameSceneTest;

constexpr int kThreeMinutes = 3 * 60 * 60;

// The handles of the slider moved about, a floor change and a tap on the station.
const char* const kScript = R"(
200 drag 226 170 300 170 8
400 drag 413 170 380 170 8
700 drag 600 170 560 170 8
900 tap 50 290
960 tap 50 230
1200 tap 320 600
1500 drag 300 170 200 170 8
2400 drag 380 170 480 170 8
)";

struct Golden {
    int stage;
    std::uint64_t hash;
};

TEST_F(GoldenGameTest, EachStationPlaysToItsRecordedState) {
    const Golden golden[] = {
        {1, 0x0f31f9e7f5805909ull},
        {11, 0x6c21d3fe78ea49acull},
        {37, 0xfe0bbdf74bed2fedull},
    };
    seenTutorial();
    // Drawn as on screen, and with pictures discarded (and read for their sizes only) as batches
    // of games run: the same game.
    for (const bool discardsPictures : {false, true})
    for (const Golden& g : golden) {
        SCOPED_TRACE(g.stage);
        SCOPED_TRACE(discardsPictures ? "pictures discarded" : "drawn");
        engine::InputScript script;
        std::string problem;
        ASSERT_TRUE(engine::parseInputScript(kScript, "golden", script, problem)) << problem;
        engine::Director::destroyInstance();
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::Director::getInstance()->getRenderer().setDiscardsPictures(discardsPictures);
        engine::TextureCache::getInstance()->setReadsSizesOnly(discardsPictures);  // as batches load
        GameRecorder::setNextSeed(20261224);
        runner = engine::HeadlessRunner(kFrame);
        static_cast<engine::InputScript&>(runner) = script;
        GameScene* scene = start(g.stage);
        ASSERT_NE(scene, nullptr);
        // Three minutes, or to the result of a game that ends sooner (nothing moves after it).
        runner.runUntil([] { return lastGameOutcome().resultShown; }, kThreeMinutes - 1);
        const int quads = static_cast<engine::NullRenderer&>(engine::Director::getInstance()->getRenderer()).quads;
        EXPECT_EQ(quads == 0, discardsPictures) << quads << " quads";
        const std::uint64_t hash = gameStateHash(*scene);
        EXPECT_EQ(hash, g.hash) << std::hex << "0x" << hash << "ull (score " << std::dec
                                << lastGameOutcome().score << ", trains " << lastGameOutcome().trains << ")";
    }
}

}  // namespace
