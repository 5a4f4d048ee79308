// The replay reader on arbitrary bytes: a refused file says why, and whatever is read is written
// back to the same text.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    engine::InputScript script;
    std::string problem;
    if (!parseReplay(text, "fuzz", replay, script, problem)) {
        if (problem.empty() || !script.empty()) std::abort();
        for (char c : problem) {
            if (static_cast<unsigned char>(c) < 0x20) std::abort();  // one line, nothing raw
        }
        return 0;
    }
    Replay again;
    engine::InputScript againScript;
    if (!parseReplay(formatReplay(replay), "again", again, againScript, problem)) std::abort();
    if (again.stage != replay.stage || again.seed != replay.seed || again.frames != replay.frames)
        std::abort();
    return 0;
}
