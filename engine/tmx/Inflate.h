#pragma once
// Inflating zlib or gzip streams into a buffer of known size. The output never grows past the size
// expected, so a small stream that would unpack to gigabytes (a decompression bomb) fails early.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class InflateStatus {
    Ok,
    Corrupt,       // not a zlib/gzip stream, a bad checksum, or a preset dictionary
    Truncated,     // the input ends before the stream does
    TooLarge,      // the stream unpacks to more than the cap
    TrailingData,  // bytes left over after the end of the stream
};

// Inflates a whole zlib or gzip stream (detected from its header) into `out`, at most `maxBytes`.
// On success `out` holds what the stream unpacked to (possibly fewer bytes than the cap).
InflateStatus inflateCapped(const std::uint8_t* data, std::size_t size, std::size_t maxBytes,
                            std::vector<std::uint8_t>& out);

}  // namespace engine
