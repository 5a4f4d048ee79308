// A recorded game played back in the same process: the same result line and the same state hash,
// frame for frame; and a daily game keeps its score as the date's best.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Language.h"
#include "engine/text/Label.h"
#include "game/DailyChallenge.h"
#include "game/GameOutcome.h"
#include "game/GameRecorder.h"
#include "game/GameStateHash.h"
#include "game/PlayPolicy.h"
#include "game/Ranking.h"
#include "game/ReplayFile.h"
#include "support/GameSceneTest.h"
#include "support/TempFolder.h"

namespace {

using ReplayGameTest = GameSceneTest;

constexpr int kFrames = 2400;

// Each policy that moves the slider plays only through the game's input, so its recording holds
// every move: the replay needs nothing else to reach the same state.
class PolicyReplayTest : public GameSceneTest, public ::testing::WithParamInterface<PlayPolicy::Kind> {};

TEST_P(PolicyReplayTest, ARecordedGamePlaysBackToTheSameStateAndResult) {
    seenTutorial();
    TempFolder folder;
    const std::string file = folder.path() + "/game.replay";
    GameRecorder::setDestination(GameRecorder::Destination::File, file);
    GameRecorder::setNextSeed(77);
    GameScene* scene = start(11);
    ASSERT_NE(scene, nullptr);
    PlayPolicy policy(GetParam());
    for (int frame = 2; frame <= kFrames; ++frame) {
        policy.beforeFrame(frame, runner);
        runner.run(1);
    }
    const std::uint64_t recordedHash = gameStateHash(*scene);
    const std::string recordedResult = resultLine(lastGameOutcome(), 77);
    engine::Director::destroyInstance();  // the game ends and writes its replay

    Replay replay;
    engine::InputScript script;
    std::string problem;
    ASSERT_TRUE(readReplayFile(file, replay, script, problem)) << problem;
    EXPECT_EQ(replay.frames, kFrames);
    EXPECT_EQ(replay.result, recordedResult);
    EXPECT_NE(replay.actions.find(" touch began "), std::string::npos) << "the policy's drags are in it";

    GameRecorder::setDestination(GameRecorder::Destination::None);
    GameRecorder::setNextSeed(replay.seed);
    runner = engine::HeadlessRunner(kFrame);
    static_cast<engine::InputScript&>(runner) = script;
    scene = start(replay.stage);
    ASSERT_NE(scene, nullptr);
    runner.run(kFrames - 1);
    EXPECT_EQ(gameStateHash(*scene), recordedHash);
    EXPECT_EQ(resultLine(lastGameOutcome(), 77), recordedResult);
    GameRecorder::setDestination(GameRecorder::Destination::DataFolder);
}

INSTANTIATE_TEST_SUITE_P(SliderPolicies, PolicyReplayTest,
                         ::testing::Values(PlayPolicy::Kind::Greedy, PlayPolicy::Kind::Strong),
                         [](const ::testing::TestParamInfo<PlayPolicy::Kind>& param) {
                             return std::string(PlayPolicy::name(param.param));
                         });

// Daily results are kept per date, apart from the station's own best three.
TEST_F(ReplayGameTest, ADailyGameKeepsItsScoreAsTheDatesBestAndOutOfTheStationsRanking) {
    seenTutorial();
    engine::setLanguageCode("en");
    GameRecorder::setNextDaily(20270101, 5);
    GameScene* scene = start(1);
    ASSERT_TRUE(runner.runUntil([] { return lastGameOutcome().resultShown; }, 60 * 60 * 10));
    EXPECT_EQ(GameRecorder::currentSeed(), 5u);
    const int score = lastGameOutcome().score;
    EXPECT_GT(score, 0);
    EXPECT_EQ(dailyBest(20270101), score);
    Lib::SaveParam::deleteInstance();
    for (int rank = 0; rank < Ranking::kRanks; ++rank) {
        Lib::SaveParam::getInstance()->load(Ranking::key(1, rank));
        EXPECT_EQ(Lib::SaveParam::getInstance()->get(Ranking::key(1, rank)), 0) << rank;
    }
    ASSERT_NE(scene->dialog, nullptr);
    const std::string text = scene->dialog->getMessage()->getString();
    EXPECT_NE(text.find("[DAILY BEST]\n[NEW] " + std::to_string(score)), std::string::npos) << text;
    engine::setLanguageCode("");
}

}  // namespace
