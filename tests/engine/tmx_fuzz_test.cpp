// Mutated maps: whatever the bytes, the loader returns a consistent map or none with one log line.
// Deterministic (fixed seed), so a failure here reproduces.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/tmx/Base64.h"
#include "engine/tmx/Inflate.h"
#include "engine/tmx/TMXMap.h"
#include "support/LogCapture.h"
#include "support/TMXFixtures.h"

using engine::TMXMap;

namespace {

::testing::AssertionResult consistent(const TMXMap& map) {
    // Strictly rising first gids also rule out duplicates, so two tilesets cannot start at the
    // same number.
    for (std::size_t i = 1; i < map.tilesets.size(); ++i) {
        if (map.tilesets[i].firstGid <= map.tilesets[i - 1].firstGid) {
            return ::testing::AssertionFailure() << "tilesets out of order";
        }
    }
    for (const auto& layer : map.layers) {
        // Widened before multiplying, so large mutated dimensions cannot overflow int in the check
        // itself.
        const std::size_t cells = std::size_t(map.columns) * std::size_t(map.rows);
        if (layer.gids.size() != cells || layer.flips.size() != cells) {
            return ::testing::AssertionFailure()
                   << "layer " << layer.name << " has " << layer.gids.size() << " cells";
        }
        // Gid 0 is an empty cell and needs no owner. Any other gid must have a rectangle, unless
        // its tileset has 0 columns.
        for (std::uint32_t gid : layer.gids) {
            // A tileset that leaves out its columns and its picture's size learns them from the picture.
            const engine::TMXTileset* tileset = gid != 0 ? map.tilesetForGid(gid) : nullptr;
            if (gid != 0 && !map.tileRect(gid) && !(tileset && tileset->columns == 0))
                return ::testing::AssertionFailure() << "gid " << gid << " unowned";
        }
    }
    return ::testing::AssertionSuccess();
}

// A map that loads is consistent and logs nothing; one that does not logs exactly one line.
::testing::AssertionResult loadsCleanly(const std::string& bytes) {
    // Must exist before parse runs, so that the lines logged while loading are collected.
    LogCapture log;
    const auto map = TMXMap::parse(bytes, "mutant.tmx", kTMXFixtures);
    if (map) {
        if (!log.lines.empty()) return ::testing::AssertionFailure() << "loaded but logged " << log.lines[0];
        return consistent(*map);
    }
    // Zero lines would be a silent failure and two or more a repeated report; both count as
    // errors.
    if (log.lines.size() != 1) return ::testing::AssertionFailure() << log.lines.size() << " log lines";
    if (log.lines[0].find("mutant.tmx") == std::string::npos) {
        return ::testing::AssertionFailure() << "line does not name the file: " << log.lines[0];
    }
    return ::testing::AssertionSuccess();
}

class TMXFuzzTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TMXFuzzTest, TruncationsAndFlippedBytesNeverBreakTheLoader) {
    const std::string original = readTMXFixture(GetParam());
    ASSERT_FALSE(original.empty());
    // The untouched file has to load or fail cleanly first; otherwise the mutants below would say
    // nothing about the mutations.
    ASSERT_TRUE(loadsCleanly(original));

    // Starts at 0, so the empty document is covered too.
    for (std::size_t cut = 0; cut < original.size(); cut += 5) {
        ASSERT_TRUE(loadsCleanly(original.substr(0, cut))) << "cut at " << cut;
    }
    // The standard fixes the output of mt19937, so seed 1234 gives the same number sequence on
    // every platform.
    std::mt19937 random(1234);
    for (int round = 0; round < 1500; ++round) {
        std::string mutant = original;
        const int flips = 1 + int(random() % 4);
        // The XOR value lies between 1 and 255, never 0, so each flip changes its byte. Two flips
        // may still hit the same position and cancel out.
        for (int i = 0; i < flips; ++i) mutant[random() % mutant.size()] ^= char(1 + random() % 255);
        ASSERT_TRUE(loadsCleanly(mutant)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, TMXFuzzTest,
                         ::testing::Values("station_csv.tmx", "station_base64.tmx", "station_zlib.tmx",
                                           "station_gzip.tmx", "station_xml.tmx"));

// The compressed layer data itself, mutated: the inflater must stay within its cap and report.
TEST(TMXFuzz, MutatedCompressedDataStaysWithinTheCap) {
    const std::string text = readTMXFixture("station_zlib.tmx");
    const std::string start = "compression=\"zlib\">";
    // Takes the text between the first matching tag and the next '<', which is the base64 body of
    // one layer. The fixture has to keep this exact attribute spelling.
    const std::size_t from = text.find(start) + start.size();
    const std::size_t to = text.find('<', from);
    std::vector<std::uint8_t> packed;
    ASSERT_EQ(engine::decodeBase64(text.substr(from, to - from), 4096, packed), engine::Base64Status::Ok);

    std::mt19937 random(99);
    std::vector<std::uint8_t> out;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> mutant = packed;
        mutant[random() % mutant.size()] ^= std::uint8_t(1 + random() % 255);
        // Drops 0, 1 or 2 bytes from the end, so some rounds combine a changed byte with a
        // shortened stream.
        mutant.resize(mutant.size() - random() % 3);
        // 48 is the station layer's size: 4 x 3 cells at four bytes each. The output vector is
        // shared by the rounds, so bytes left from an earlier success would show up after a later
        // failure.
        const auto status = engine::inflateCapped(mutant.data(), mutant.size(), 48, out);
        ASSERT_LE(out.size(), 48u);
        ASSERT_TRUE(status == engine::InflateStatus::Ok || out.empty()) << "round " << round;
    }
}

}  // namespace
