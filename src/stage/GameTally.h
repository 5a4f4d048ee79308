#pragma once
// What the end-of-game summary shows, counted while a station is played: the passengers carried
// by colour, the trains run by type, the most passengers waiting at once and a sample of the
// waiting passengers every second of game time. The passenger and train states count into it
// where they count the score and the departures, so its sums are the game's own counters.

#include <vector>

struct GameTally {
    static constexpr int kColours = 4;  // colours modulo 4, as trains take them
    static constexpr float kSampleSeconds = 1.0f;

    int carried[kColours] = {};
    int trainsRun[kColours] = {};
    int mostWaiting = 0;
    std::vector<int> waitingSamples;  // one a kSampleSeconds of play
    float sinceSample = 0.0f;

    void addCarried(int colour) { ++carried[colour & (kColours - 1)]; }
    void addTrain(int type) { ++trainsRun[type & (kColours - 1)]; }
    // After each game update: `waiting` passengers wait in the station.
    void sample(int waiting, float dt);
};

// The tally of the game being played or played last (cleared when a game starts).
GameTally& gameTally();
