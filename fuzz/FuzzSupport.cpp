/*
 * Turns the engine's log into a check that aborts on control bytes, and cuts one fuzz input into
 * several texts.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

void quietLogWithChecks() {
    // A static local runs its initialiser once, so later inputs leave the sink as it is.
    static const bool installed = [] {
        engine::setLogSink([](const std::string& line) {
            for (const char c : line) {
                // Where char is signed, bytes from 0x80 up would be negative and pass for control
                // bytes.
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7f) {
                    std::fprintf(stderr, "log line with control byte 0x%02x: %s\n", byte, line.c_str());
                    std::abort();
                }
            }
        });
        return true;
    }();
    (void)installed;
}

std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, const std::string& separator,
                                    std::size_t most) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    // Leaves room for the remainder: "a,b,c" with most 2 gives "a" and "b,c".
    while (parts.size() + 1 < most) {
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos) break;
        parts.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    parts.emplace_back(rest);
    return parts;
}

}  // namespace fuzz
