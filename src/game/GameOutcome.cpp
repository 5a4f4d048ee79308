/*
 * Keeps one outcome for the whole process in a function-local static, made on the first call, and
 * formats an outcome as a single line.
 */
#include "game/GameOutcome.h"

#include <cstdio>

GameOutcome& lastGameOutcome() {
    static GameOutcome outcome;
    return outcome;
}

std::string resultLine(const GameOutcome& outcome, unsigned seed) {
    const char* end = "frames";
    switch (outcome.end) {
        case GameOutcome::End::None: break;
        case GameOutcome::End::Overflow: end = "overflow"; break;
        case GameOutcome::End::LastTrain: end = "last-train"; break;
        case GameOutcome::End::Quit: end = "quit"; break;
    }
    char line[160];
    // Seconds keep one decimal, so 61.26 is printed as 61.3.
    std::snprintf(line, sizeof line, "stage=%d seed=%u score=%d trains=%d seconds=%.1f end=%s", outcome.stage, seed,
                  outcome.score, outcome.trains, outcome.seconds, end);
    return line;
}
