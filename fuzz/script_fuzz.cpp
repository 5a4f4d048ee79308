// The input-script reader on arbitrary bytes: a refused script says why in one line with nothing
// raw, and leaves no half-read actions behind.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/InputScriptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string problem;
    if (engine::parseInputScript(text, "fuzz", script, problem)) return 0;
    if (problem.empty() || !script.empty()) std::abort();
    for (const char c : problem) {
        if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    return 0;
}
