/*
 * Tracks the waiting peak on every update and thins the same readings into a timed series, inside
 * one tally that lives as long as the program.
 */
#include "stage/GameTally.h"

#include <algorithm>

void GameTally::sample(int waiting, float dt) {
    mostWaiting = std::max(mostWaiting, waiting);
    sinceSample += dt;
    if (waitingSamples.empty() || sinceSample >= kSampleSeconds) {
        // Subtracting rather than zeroing keeps the surplus: 1.02 leaves 0.02, so late frames
        // don't stretch the spacing. One call adds at most one sample.
        if (!waitingSamples.empty()) sinceSample -= kSampleSeconds;
        waitingSamples.push_back(waiting);
    }
}

GameTally& gameTally() {
    static GameTally tally;
    return tally;
}
