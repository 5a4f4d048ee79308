#pragma once
// The text form of the integer store, kept readable so that a player or developer can look at it:
//
//   # ekimae store 1: one key=value per line
//   map_init0=1
//   result370=42
//
// The header line comes first; then one line per key in byte order. Blank lines and lines starting
// with '#' are allowed after the header (hand edits). Every line ends with '\n': a missing final
// line end means the file was cut off.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using StoreValues = std::map<std::string, int>;

inline constexpr std::string_view kStoreHeader = "# ekimae store 1: one key=value per line";

// A key that cannot break the format: printable ASCII without '=' or spaces, not starting with '#'.
bool isValidStoreKey(std::string_view key);

std::string serialiseStore(const StoreValues& values);

struct StoreFormatError {
    int line;             // 1-based
    std::string problem;  // printable ASCII, short
};
// Reads the whole text into `values` (cleared first); the first fault found, or nothing when the
// text is a complete store.
std::optional<StoreFormatError> parseStore(std::string_view text, StoreValues& values);

}  // namespace engine
