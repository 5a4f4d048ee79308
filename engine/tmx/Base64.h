#pragma once
// Base64 decoding for map data. Whitespace is skipped, padding may be left out, and the decoded size
// is known and checked against a cap before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Base64Status {
    Ok,
    InvalidCharacter,  // a character outside the alphabet, or data after the padding
    Truncated,         // a final group of a single character, which cannot hold a byte
    TooLarge,          // the decoded bytes would exceed the cap
};

// Decodes `text` into `out` (replacing its contents). On failure `out` is left empty.
Base64Status decodeBase64(std::string_view text, std::size_t maxBytes, std::vector<std::uint8_t>& out);

}  // namespace engine
