// The replay reader past its checksum: arbitrary bytes are sealed with the checksum they need
// (any checksum line of their own cut off first), so every check after it is fuzzed.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ReplayCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    std::string body(reinterpret_cast<const char*>(data), size);
    if (const size_t seal = body.rfind("checksum "); seal != std::string::npos) body.erase(seal);
    fuzz::checkReplayText(sealedReplay(body));
    return 0;
}
