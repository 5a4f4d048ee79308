/*
 * Checks how the station viewer's command line is read: an empty answer means the options were
 * filled in, any other is the problem to show.
 */
#include <gtest/gtest.h>

#include "viewers/StationViewerScene.h"

namespace {

TEST(StationViewerArgumentsTest, ACrowdIsAWholeNumberOfPassengers) {
    StationViewerScene::Options options;
    EXPECT_EQ(parseStationViewerArguments({"--stage", "37", "--crowd", "500", "--floor", "2"}, options), "");
    EXPECT_EQ(options.crowd, 500);
    EXPECT_EQ(options.stage, 37);
    // A missing, a negative and a non-numeric count must each be answered with the right form of
    // the option.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--stage", "1", "--crowd"}, {"--stage", "1", "--crowd", "-3"},
                                               {"--stage", "1", "--crowd", "many"}}) {
        StationViewerScene::Options o;
        const std::string problem = parseStationViewerArguments(bad, o);
        EXPECT_NE(problem.find("--crowd N"), std::string::npos) << problem;
    }
}

}  // namespace
