// The replay reader on arbitrary bytes: a refused file says why, and whatever is read is written
// back to the same text.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ReplayCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    fuzz::checkReplayText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
