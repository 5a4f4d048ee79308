// The replay reader past its checksum: arbitrary bytes are sealed with the checksum they need
// (any checksum line of their own cut off first), so every check after it is fuzzed. A refused
// file says why in one line; whatever is read is written back to a text that reads the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    std::string body(reinterpret_cast<const char*>(data), size);
    if (const size_t seal = body.rfind("checksum "); seal != std::string::npos) body.erase(seal);
    Replay replay;
    engine::InputScript script;
    std::string problem;
    if (!parseReplay(sealedReplay(body), "fuzz", replay, script, problem)) {
        if (problem.empty() || !script.empty()) std::abort();
        for (char c : problem) {
            if (static_cast<unsigned char>(c) < 0x20) std::abort();  // one line, nothing raw
        }
        return 0;
    }
    Replay again;
    engine::InputScript againScript;
    if (!parseReplay(formatReplay(replay), "again", again, againScript, problem)) std::abort();
    if (again.stage != replay.stage || again.seed != replay.seed || again.frames != replay.frames ||
        again.actions != replay.actions || again.frameTimes != replay.frameTimes) {
        std::abort();
    }
    return 0;
}
