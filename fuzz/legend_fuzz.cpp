// The legend reader on arbitrary bytes: it never throws or crashes, every row it keeps fits the
// board, and its one log line carries nothing raw.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "frontend/LegendFile.h"

namespace {
bool hasRawControl(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LegendList list = LegendFile::parse(text);
    for (const LegendEntry& entry : list.entries) {
        if (entry.rank < 0 || entry.score < 0 || hasRawControl(entry.name)) std::abort();
        if (entry.name.size() > 4 * (LegendFile::kMaxNameCharacters + 1)) std::abort();
    }
    if (hasRawControl(LegendFile::describeProblems("fuzz.json", list.problems))) std::abort();
    return 0;
}
