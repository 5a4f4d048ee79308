// Batches of passengers entering at an exit, frame by frame, and the score panel's counters.
#include "game/ExitPeopleRequest.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/ScorePanel.h"

namespace {

struct Made {
    int frame;
    int exit;
    int colour;
};

// Runs the requests for `frames` frames of `dt`, recording every passenger asked for.
std::vector<Made> run(ExitPeopleRequests& requests, int frames, float dt, int madePerCall = 1) {
    // Frames are numbered from 1, so a passenger made on the very first call is recorded at frame
    // 1.
    std::vector<Made> made;
    for (int frame = 1; frame <= frames; ++frame) {
        runExitRequests(requests, dt, [&](int exit, int colour, int count) {
            EXPECT_EQ(count, 1);
            made.push_back({frame, exit, colour});
            // The return value tells the request how many passengers the exit really made; 0 means
            // that it could make none.
            return madePerCall;
        });
    }
    return made;
}

ExitPeopleRequest* request(int exit, int colour, int rate, int remaining) {
    // The final 0 is the time left until the next passenger, so a new batch sends its first one on
    // the first frame.
    return new ExitPeopleRequest{exit, colour, rate, remaining, 0.0f};
}

TEST(ExitPeopleRequestTest, TenAtTwoASecondComeOverFourAndAHalfSecondsThenTheBatchIsGone) {
    ExitPeopleRequests requests;
    requests.add(request(3, 1, 2, 10));
    const std::vector<Made> made = run(requests, 400, 1.0f / 60.0f);
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made.front().frame, 1);  // the first at once
    // Two a second is a gap of 0.5 s, or 30 frames. Nine gaps after frame 1 end at 1 + 9 * 30 =
    // 271, and the tolerances cover rounding in the timer.
    for (size_t i = 1; i < made.size(); ++i) EXPECT_NEAR(made[i].frame - made[i - 1].frame, 30, 1);
    EXPECT_NEAR(made.back().frame, 271, 2);
    EXPECT_EQ(made.back().exit, 3);
    EXPECT_EQ(made.back().colour, 1);
    EXPECT_EQ(requests.getCount(), 0);
}

TEST(ExitPeopleRequestTest, ALongFrameCountsAsATenthOfASecond) {
    ExitPeopleRequests requests;
    requests.add(request(0, 0, 1, 3));
    // 0.5 s frames: the 1 s gap takes ten of them, not two.
    const std::vector<Made> made = run(requests, 25, 0.5f);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[1].frame, 11);
    EXPECT_EQ(made[2].frame, 21);
}

TEST(ExitPeopleRequestTest, ARushOfSixtyNeverMakesTwoInOneFrame) {
    ExitPeopleRequests requests;
    // A rush of 60 spread over 5 s gives 12 passengers a second.
    requests.add(request(0, 2, 60 / 5, 60));
    const std::vector<Made> made = run(requests, 600, 1.0f / 60.0f);
    ASSERT_EQ(made.size(), 60u);
    // One about every 1/12 s: five frames, or six when rounding leaves the timer a hair above 0.
    for (size_t i = 1; i < made.size(); ++i) {
        EXPECT_GE(made[i].frame - made[i - 1].frame, 5);
        EXPECT_LE(made[i].frame - made[i - 1].frame, 6);
    }
}

TEST(ExitPeopleRequestTest, RequestsRunFromTheLastAndFinishedOnesLeaveTheOthersInPlace) {
    ExitPeopleRequests requests;
    requests.add(request(0, 0, 2, 1));
    requests.add(request(1, 0, 2, 3));
    requests.add(request(2, 0, 2, 1));
    // All three are due on the first frame. Exits 2 and 0 finish and are removed during the walk;
    // going from the end, a removal does not shift the requests still to be visited.
    const std::vector<Made> first = run(requests, 1, 1.0f / 60.0f);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].exit, 2);
    EXPECT_EQ(first[2].exit, 0);
    ASSERT_EQ(requests.getCount(), 1);
    EXPECT_EQ(requests[0]->exit, 1);
    clearExitRequests(requests);
    EXPECT_EQ(requests.getCount(), 0);
}

TEST(ExitPeopleRequestTest, ABatchWhoseExitMakesNobodyIsDroppedAndOneWithoutRateStillEnds) {
    ExitPeopleRequests requests;
    requests.add(request(7, 0, 2, 10));
    // The exit is asked once, answers 0, and the batch goes although 10 were still to come.
    EXPECT_EQ(run(requests, 1, 1.0f / 60.0f, 0).size(), 1u);
    EXPECT_EQ(requests.getCount(), 0);

    requests.add(request(0, 0, 0, 2));  // a rush smaller than 5 has rate 0
    // A rate of 0 gives no usable gap, yet both passengers must come and the batch must not stay
    // in the list for ever.
    EXPECT_EQ(run(requests, 200, 1.0f / 60.0f).size(), 2u);
    EXPECT_EQ(requests.getCount(), 0);
}

TEST(ScorePanelTest, ThePassengerCountRunsUpByTenThenOneByOne) {
    std::vector<int> shown;
    for (int value = 0; value != 25;) shown.push_back(value = ScorePanel::stepShownPeople(value, 25));
    // Steps of ten are taken while more than ten are missing: 25 and 15 missing give 10 and 20,
    // then 5 missing gives single steps.
    EXPECT_EQ(shown, (std::vector<int>{10, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(ScorePanel::stepShownPeople(7, 7), 7);
    EXPECT_EQ(ScorePanel::stepShownPeople(0, 11), 10);
    // With exactly ten missing the count already goes one by one.
    EXPECT_EQ(ScorePanel::stepShownPeople(0, 10), 1);
}

}  // namespace
