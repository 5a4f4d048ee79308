#include "engine/tmx/Inflate.h"

#include <zlib.h>

#include <limits>

namespace engine {

namespace {

// Ends the zlib stream on every way out.
struct StreamGuard {
    z_stream& stream;
    ~StreamGuard() { inflateEnd(&stream); }
};

InflateStatus statusOfError(int result, const z_stream& stream) {
    if (result == Z_BUF_ERROR && stream.avail_in == 0) return InflateStatus::Truncated;
    return InflateStatus::Corrupt;
}

// Fills `out` (sized to the cap) and shrinks it to what the stream held.
InflateStatus inflateInto(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    // 15 window bits + 32: accept both the zlib and the gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return InflateStatus::Corrupt;
    StreamGuard guard{stream};

    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());

    int result = inflate(&stream, Z_FINISH);
    if (result != Z_STREAM_END && stream.avail_out == 0) {
        // The buffer is full: the stream is either done but for its trailer, or it has more to give.
        Bytef probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) return InflateStatus::TooLarge;
    }
    if (result != Z_STREAM_END) return statusOfError(result, stream);
    if (stream.avail_in != 0) return InflateStatus::TrailingData;
    out.resize(stream.total_out);
    return InflateStatus::Ok;
}

}  // namespace

InflateStatus inflateCapped(const std::uint8_t* data, std::size_t size, std::size_t maxBytes,
                            std::vector<std::uint8_t>& out) {
    out.clear();
    // zlib counts in 32-bit unsigned; callers cap far below that.
    if (size > std::numeric_limits<uInt>::max() || maxBytes > std::numeric_limits<uInt>::max()) {
        return InflateStatus::TooLarge;
    }
    out.resize(maxBytes);
    const InflateStatus status = inflateInto(data, size, out);
    if (status != InflateStatus::Ok) out.clear();
    return status;
}

}  // namespace engine
