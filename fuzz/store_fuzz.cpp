// The store's text format on arbitrary bytes: a fault names a line of the text, and whatever
// parses is written back to text that parses to the same values.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/platform/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StoreValues values;
    if (const auto fault = engine::parseStore(text, values)) {
        if (fault->line < 1) std::abort();
        return 0;
    }
    for (const auto& entry : values) {
        if (!engine::isValidStoreKey(entry.first)) std::abort();
    }
    engine::StoreValues again;
    if (engine::parseStore(engine::serialiseStore(values), again) || again != values) std::abort();
    return 0;
}
