// The store's text format on arbitrary bytes: a fault names a line of the text, a text that is not
// a store yields nothing, and whatever parses is written back to text that parses cleanly to the
// same values.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/platform/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StoreValues values;
    const engine::StoreParse parsed = engine::parseStore(text, values);
    if (parsed.wholeFileProblem) {
        if (!values.empty() || !parsed.faults.empty()) std::abort();
        return 0;
    }
    for (const auto& fault : parsed.faults) {
        if (fault.line < 2) std::abort();
    }
    for (const auto& entry : values) {
        if (!engine::isValidStoreKey(entry.first)) std::abort();
    }
    engine::StoreValues again;
    if (!engine::parseStore(engine::serialiseStore(values), again).clean() || again != values) std::abort();
    return 0;
}
