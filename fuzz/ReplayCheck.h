#pragma once
// What both replay targets ask of the reader: a refused text says why in one line and hands out
// no actions; a text that is read is written back to one that reads the same.

#include <cstdlib>
#include <string>

#include "game/ReplayFile.h"

namespace fuzz {

inline void checkReplayText(const std::string& text) {
    Replay replay;
    engine::InputScript script;
    std::string problem;
    if (!parseReplay(text, "fuzz", replay, script, problem)) {
        if (problem.empty() || !script.empty()) std::abort();
        for (char c : problem) {
            if (static_cast<unsigned char>(c) < 0x20) std::abort();  // one line, nothing raw
        }
        return;
    }
    Replay again;
    engine::InputScript againScript;
    if (!parseReplay(formatReplay(replay), "again", again, againScript, problem)) std::abort();
    if (again.stage != replay.stage || again.seed != replay.seed || again.frames != replay.frames ||
        again.actions != replay.actions || again.frameTimes != replay.frameTimes) {
        std::abort();
    }
}

}  // namespace fuzz
