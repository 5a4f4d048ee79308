#pragma once
// The text form of the integer store, kept readable so that a player or developer can look at it:
//
//   # ekimae store 1: one key=value per line
//   map_init0=1
//   result370=42
//
// The header line comes first; then one line per key in byte order. Blank lines and lines starting
// with '#' are allowed after the header (hand edits). Every line ends with '\n': a missing final
// line end means the file was cut off, and that last line is left out.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using StoreValues = std::map<std::string, int>;

inline constexpr std::string_view kStoreHeader = "# ekimae store 1: one key=value per line";

// A key that cannot break the format: printable ASCII without '=' or spaces, not starting with '#'.
bool isValidStoreKey(std::string_view key);

std::string serialiseStore(const StoreValues& values);

struct StoreLineFault {
    int line;             // 1-based
    std::string problem;  // printable ASCII, short
    bool repaired;        // read anyway (a CR before the line end); otherwise the line was left out
};
struct StoreParse {
    // Set when the text is not a store at all (empty, or without the header line): nothing is read.
    std::optional<std::string> wholeFileProblem;
    // Lines of an otherwise good store that were repaired or left out, in file order.
    std::vector<StoreLineFault> faults;
    bool clean() const { return !wholeFileProblem && faults.empty(); }
};
// Reads the text into `values` (cleared first). One bad line costs only that line: the other
// values are read, and the fault names the line. A repeated key keeps its first value.
StoreParse parseStore(std::string_view text, StoreValues& values);

}  // namespace engine
