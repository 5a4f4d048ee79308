/*
 * Checks the two decoding steps behind packed layer data: base64 text to bytes, and zlib or gzip
 * data to raw bytes, both under a size cap. The base64 rules sit in one table that a single
 * parameterised test runs through. The inflate tests make their own input by packing known bytes
 * with zlib and then damaging the result, so they need no binary samples. In both halves a refused
 * input must also leave the output vector empty.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/Base64.h"
#include "engine/tmx/Inflate.h"

using engine::Base64Status;
using engine::InflateStatus;

namespace {

struct Base64Case {
    const char* text;
    std::size_t cap;
    Base64Status status;
    const char* decoded;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, DecodesOrRejects) {
    // Starts filled, so a decoder that appends, or returns early without clearing, fails the
    // comparison below even in rows that expect nothing.
    std::vector<std::uint8_t> out{1, 2, 3};
    const Base64Case& c = GetParam();
    EXPECT_EQ(engine::decodeBase64(c.text, c.cap, out), c.status);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded);
}

// One character left over after the groups of four carries 6 bits, less than a byte, so "TWFuT" is
// Truncated. Two carry 12 bits and three carry 18, enough for one and two bytes, so "TQ" and "TWE"
// pass unpadded.
INSTANTIATE_TEST_SUITE_P(Cases, Base64Test,
                         ::testing::Values(Base64Case{"", 16, Base64Status::Ok, ""},
                                           Base64Case{"TWFu", 16, Base64Status::Ok, "Man"},
                                           Base64Case{"TWE=", 16, Base64Status::Ok, "Ma"},
                                           Base64Case{"TQ==", 16, Base64Status::Ok, "M"},
                                           Base64Case{"TWE", 16, Base64Status::Ok, "Ma"},  // padding left out
                                           Base64Case{"TQ", 16, Base64Status::Ok, "M"},
                                           Base64Case{"\n  TW\tFu\r\n TQ==\n", 16, Base64Status::Ok, "ManM"},
                                           Base64Case{"TWFu", 3, Base64Status::Ok, "Man"},  // exactly the cap
                                           Base64Case{"TWFu", 2, Base64Status::TooLarge, ""},
                                           Base64Case{"TWFuT", 16, Base64Status::Truncated, ""},
                                           Base64Case{"TWF!", 16, Base64Status::InvalidCharacter, ""},
                                           Base64Case{"TW-u", 16, Base64Status::InvalidCharacter,
                                                      ""},  // URL alphabet is not Tiled's
                                           Base64Case{"TQ==TQ==", 16, Base64Status::InvalidCharacter, ""},
                                           Base64Case{"TQ===", 16, Base64Status::InvalidCharacter, ""},
                                           Base64Case{"TWFu=", 16, Base64Status::InvalidCharacter, ""},
                                           Base64Case{"T===", 16, Base64Status::InvalidCharacter, ""}));

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes, int windowBits) {
    // The zeroed struct matters: deflateInit2 reads the allocator fields, and null there selects
    // zlib's own allocator.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case for these settings, so the single Z_FINISH call below can
    // complete without a loop.
    std::vector<std::uint8_t> out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused room, which would otherwise reach the inflater as extra bytes after the
    // stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::vector<std::uint8_t> counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // The cast wraps modulo 256: index 37 gives 259, stored as 3. As 7 is odd, the pattern repeats
    // only after 256 bytes.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 7);
    return bytes;
}

InflateStatus inflateAll(const std::vector<std::uint8_t>& packed, std::size_t cap,
                         std::vector<std::uint8_t>& out) {
    return engine::inflateCapped(packed.data(), packed.size(), cap, out);
}

TEST(InflateCapped, ZlibAndGzipStreamsUnpackUpToTheCap) {
    const std::vector<std::uint8_t> bytes = counting(4096);
    for (int windowBits : {15, 15 + 16}) {  // zlib, gzip
        SCOPED_TRACE(windowBits);
        const std::vector<std::uint8_t> packed = deflated(bytes, windowBits);
        std::vector<std::uint8_t> out;
        EXPECT_EQ(inflateAll(packed, bytes.size(), out), InflateStatus::Ok);  // fills the buffer exactly
        EXPECT_EQ(out, bytes);
        EXPECT_EQ(inflateAll(packed, bytes.size() + 100, out), InflateStatus::Ok);
        EXPECT_EQ(out, bytes);
        // One byte short of the 4096 needed. The vector still holds the previous result, so the
        // emptiness check also proves that it was cleared.
        EXPECT_EQ(inflateAll(packed, bytes.size() - 1, out), InflateStatus::TooLarge);
        EXPECT_TRUE(out.empty());
    }
}

TEST(InflateCapped, BombStopsAtTheCap) {
    // 4 << 20 is 4194304 zero bytes. Staying under 8192 packed bytes means a ratio above 512 to 1.
    const std::vector<std::uint8_t> bomb = deflated(std::vector<std::uint8_t>(4 << 20), 15);
    ASSERT_LT(bomb.size(), 8192u);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(inflateAll(bomb, 48, out), InflateStatus::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST(InflateCapped, BrokenStreamsFail) {
    const std::vector<std::uint8_t> packed = deflated(counting(1000), 15);
    std::vector<std::uint8_t> out;

    // A zlib stream ends in a four-byte Adler-32 checksum, so dropping five bytes also removes the
    // last byte of the deflate data.
    const std::vector<std::uint8_t> truncated(packed.begin(), packed.end() - 5);
    EXPECT_EQ(inflateAll(truncated, 1000, out), InflateStatus::Truncated);

    std::vector<std::uint8_t> badChecksum = packed;
    // Touches the checksum alone; the data still unpacks in full, so just the final comparison can
    // notice.
    badChecksum.back() ^= 0x01;
    EXPECT_EQ(inflateAll(badChecksum, 1000, out), InflateStatus::Corrupt);

    std::vector<std::uint8_t> trailing = packed;
    trailing.push_back(0);
    EXPECT_EQ(inflateAll(trailing, 1000, out), InflateStatus::TrailingData);

    // "he" is 0x6865, or 26725, which is not a multiple of 31 as a zlib header must be.
    const std::vector<std::uint8_t> notZlib = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(inflateAll(notZlib, 1000, out), InflateStatus::Corrupt);

    // A zlib header asking for a preset dictionary (FDICT set, dictionary id 1).
    const std::vector<std::uint8_t> needsDictionary = {0x78, 0xBB, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00};
    // 0x78BB is 30907, or 31 * 997, so the header itself passes and decoding stops at the request
    // for a dictionary.
    EXPECT_EQ(inflateAll(needsDictionary, 1000, out), InflateStatus::Corrupt);

    // No byte is wrong here; the stream merely has not ended, hence Truncated and not Corrupt.
    EXPECT_EQ(inflateAll({}, 1000, out), InflateStatus::Truncated);
    EXPECT_TRUE(out.empty());
}

}  // namespace
