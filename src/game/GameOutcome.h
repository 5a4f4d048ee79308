#pragma once
// How the latest game went, kept beyond its scene: the program's headless result line and tests
// read it after the game scene has gone.

#include <string>
#include <vector>

struct GameOutcome {
    enum class End { None, Overflow, LastTrain, Quit };

    int stage = 0;
    int score = 0;          // passengers carried
    int trains = 0;         // trains departed
    double seconds = 0.0;   // game time of play, from the end of the tutorial pages to the end of the game
    End end = End::None;    // None while the game runs
    bool resultShown = false;  // the result dialog has opened fully
    int overflowSpot = -1;     // the target index of the waiting spot that overflowed, -1 for none
    // For an overflow: the seconds from the spot's last rise to each warning step to the overflow,
    // in step order (0 for a step it jumped past); empty for any other end.
    std::vector<double> warningLeads;
};

// The outcome of the game being played or played last.
GameOutcome& lastGameOutcome();
// "stage=ID seed=S score=N trains=N seconds=T end=overflow|last-train|quit|frames"; a game that
// has not ended is reported as ended by the frames running out.
std::string resultLine(const GameOutcome& outcome, unsigned seed);
