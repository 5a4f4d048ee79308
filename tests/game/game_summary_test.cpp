// The end-of-game summary: its figures are the game's own counters, and a headless game saves the
// picture of the station at its end in the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>

#include "engine/cache/ImageLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/SummaryPanel.h"
#include "sim/TrainManager.h"
#include "stage/GameTally.h"
#include "ui/Slider.h"
#include "support/GameSceneTest.h"
#include "support/TempFolder.h"

namespace {

using GameSummaryTest = GameSceneTest;

// Every figure of the panel stands clear of the others: no two texts touch.
void expectTextsApart(const engine::Node* panel) {
    std::vector<engine::Rect> texts;
    std::vector<std::string> words;
    std::function<void(const engine::Node*)> collect = [&](const engine::Node* node) {
        for (const engine::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                if (label->getString().find('/') != std::string::npos) continue;  // the picture's path spans the bottom
                const engine::Size size = label->getContentSize();
                const engine::Vec2 at = label->getPosition();
                const engine::Vec2 anchor = label->getAnchorPoint();
                const engine::Vec2 origin = label->getParent()->convertToWorldSpace(
                    {at.x - anchor.x * size.width, at.y - anchor.y * size.height});
                const engine::Vec2 end = label->getParent()->convertToWorldSpace(
                    {at.x + (1 - anchor.x) * size.width, at.y + (1 - anchor.y) * size.height});
                texts.push_back({origin.x, origin.y, end.x - origin.x, end.y - origin.y});
                words.push_back(label->getString());
            }
            collect(child);
        }
    };
    collect(panel);
    for (size_t a = 0; a < texts.size(); ++a) {
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const engine::Rect &p = texts[a], &q = texts[b];
            // Lines of one height overlap a little in height; they must stand apart across.
            const bool apart = p.maxX() <= q.minX() || q.maxX() <= p.minX() || p.maxY() <= q.minY() + 4 ||
                               q.maxY() <= p.minY() + 4;
            EXPECT_TRUE(apart) << "\"" << words[a] << "\" and \"" << words[b] << "\" touch";
        }
    }
}


TEST_F(GameSummaryTest, TheFiguresAddUpToTheGamesOwnCounters) {
    seenTutorial();
    GameRandom::seed(11);
    GameScene* scene = start(37);
    ASSERT_TRUE(runner.runUntil([] { return lastGameOutcome().resultShown; }, 6000));  // an overflow at ~70 s
    const GameTally& tally = gameTally();
    const GameOutcome& outcome = lastGameOutcome();
    ASSERT_GT(outcome.score, 0);
    EXPECT_EQ(std::accumulate(std::begin(tally.carried), std::end(tally.carried), 0), outcome.score);
    EXPECT_EQ(std::accumulate(std::begin(tally.trainsRun), std::end(tally.trainsRun), 0), outcome.trains);
    EXPECT_GT(tally.carried[3], 0);  // passengers leaving through the gates
    ASSERT_FALSE(tally.waitingSamples.empty());
    EXPECT_LE(*std::max_element(tally.waitingSamples.begin(), tally.waitingSamples.end()), tally.mostWaiting);
    EXPECT_NEAR(static_cast<double>(tally.waitingSamples.size()), outcome.seconds, 1.5);

    SummaryPanel* summary = scene->getSummary();
    ASSERT_NE(summary, nullptr);
    const std::string& text = summary->getText();
    EXPECT_NE(text.find("Carried " + std::to_string(tally.carried[0]) + " " + std::to_string(tally.carried[1]) + " " +
                        std::to_string(tally.carried[2]) + " gates " + std::to_string(tally.carried[3])),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Most waiting " + std::to_string(tally.mostWaiting)), std::string::npos) << text;
    char time[32];
    std::snprintf(time, sizeof time, "Time %.1f s", outcome.seconds);
    EXPECT_NE(text.find(time), std::string::npos) << text;
    EXPECT_GT(summary->getChartBars(), 0);
    // The chart's axes: the waiting from 0 to the most, the time from 0 to the game's end.
    const std::string seconds = std::to_string(static_cast<int>(tally.waitingSamples.size()) - 1) + " s";
    const std::string most = std::to_string(*std::max_element(tally.waitingSamples.begin(), tally.waitingSamples.end()));
    EXPECT_EQ(summary->getAxisText(), most + " 0 0 s time " + seconds);
    expectTextsApart(summary);
    // Nothing to steer stays under the summary and the dialog.
    EXPECT_FALSE(TrainManager::getInstance()->getSlider()->isVisible());
    // The tests draw nothing, so there is no picture to save.
    EXPECT_EQ(scene->getShotPath(), "");
    EXPECT_NE(text.find("The picture could not be saved"), std::string::npos) << text;
    // The result dialog is the one it always was.
    EXPECT_EQ(scene->dialog->getButtonCount(), 3);
    EXPECT_EQ(scene->dialog->getMessage()->getString().rfind("[RESULT]\n" + std::to_string(outcome.score), 0), 0u);
}

TEST_F(GameSummaryTest, LargeFiguresKeepTheirSpacesAndStayClearOfTheChart) {
    GameTally tally;
    const int carried[] = {144, 1448, 23, 7};
    std::copy(std::begin(carried), std::end(carried), std::begin(tally.carried));
    const int trains[] = {96, 120, 7};
    std::copy(std::begin(trains), std::end(trains), std::begin(tally.trainsRun));
    tally.mostWaiting = 196;
    tally.waitingSamples = {0, 20, 196, 150};
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "ja" : "en");
        SummaryPanel* panel = SummaryPanel::create(tally, 3.5, "", japanese);
        ASSERT_NE(panel, nullptr);
        expectTextsApart(panel);
        EXPECT_NE(panel->getText().find(japanese ? "乗客 144 1448 23 改札 7" : "Carried 144 1448 23 gates 7"),
                  std::string::npos);
        EXPECT_EQ(panel->getAxisText(), japanese ? "196 0 0 秒 時間 3 秒" : "196 0 0 s time 3 s");
    }
}

TEST(GameTallyTest, ASampleASecondAndTheMostAtAnyUpdate) {
    GameTally tally;
    for (int i = 0; i < 150; ++i) tally.sample(i == 70 ? 40 : i % 10, 1.0f / 60.0f);
    EXPECT_EQ(tally.mostWaiting, 40);
    EXPECT_EQ(tally.waitingSamples.size(), 3u);  // at the start, after 1 s and after 2 s
    EXPECT_EQ(tally.waitingSamples[0], 0);
}

TEST(GameSummaryProgramTest, AHeadlessGameSavesThePictureOfItsEndInTheDataFolder) {
    TempFolder data;
    // A first game: its tutorial pages are answered, then it is quit.
    const auto pages = engine::FileUtils::getInstance()->readFile(EKIMAE_FIXTURE_DIR "/scripts/tutorial_pages.txt", 4096);
    ASSERT_TRUE(pages.has_value());
    const std::string quit = data.write("quit.txt", *pages + "380 tap 600 1016\n420 tap 250 505\n");
    const std::string command = std::string("'") + EKIMAE_PROGRAM + "' --headless --seed 5 --fixed-dt 0.0166667 " +
                                "--data-dir '" + data.path() + "' --script '" + quit + "' play --stage 1 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string problem;
    const auto image = engine::decodeImageFile(data.path() + "/shots/stage1-seed5-0.png", problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 1136);
}

}  // namespace
