// Loading a station-sized TMX map from memory: XML, decoding, flip bits and the gid checks.
// Reports cells per second over all tile layers.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/TMXMap.h"

namespace {

constexpr int kLayers = 4;

// Values run from 0 to 64, so against the tileset in stationMap (first gid 1, 128 tiles) each is
// either the empty cell 0 or a valid tile, with no flip bit set. The layer number shifts the
// pattern: cell 3 of layer 1 gets (93 + 7) % 65 = 35.
std::vector<std::uint32_t> layerGids(int side, int layer) {
    std::vector<std::uint32_t> gids(std::size_t(side) * std::size_t(side));
    for (std::size_t i = 0; i < gids.size(); ++i)
        gids[i] = std::uint32_t((i * 31 + std::size_t(layer) * 7) % 65);
    return gids;
}

std::string csv(const std::vector<std::uint32_t>& gids) {
    std::string text;
    for (std::uint32_t gid : gids) text += std::to_string(gid) + ",";
    // Each number was written with a comma behind it; the last one goes, so gids must hold at
    // least one cell.
    text.pop_back();
    return "<data encoding=\"csv\">" + text + "</data>";
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Up to three bytes fill 24 bits from the top, with zeros for those past the end, and are
        // cut into four 6-bit letters. A lone last byte 0x4D gives 0x4D0000, so letters 19 and 16,
        // then two pads: "TQ==".
        const std::uint32_t chunk = std::uint32_t(bytes[i]) << 16 |
                                    (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                    (i + 2 < bytes.size() ? std::uint32_t(bytes[i + 2]) : 0);
        const std::size_t count = bytes.size() - i;
        text += alphabet[(chunk >> 18) & 63];
        text += alphabet[(chunk >> 12) & 63];
        text += count > 1 ? alphabet[(chunk >> 6) & 63] : '=';
        text += count > 2 ? alphabet[chunk & 63] : '=';
    }
    return text;
}

std::string zlibBase64(const std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> raw;
    for (std::uint32_t gid : gids) {
        // TMX wants each gid as four bytes, lowest first; shifting gives that order on any host.
        for (int shift = 0; shift < 32; shift += 8) raw.push_back(std::uint8_t(gid >> shift));
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), uLong(raw.size()));
    // compress has replaced the room offered in size with the length it used. Untrimmed, the spare
    // bytes at the end would be encoded too.
    packed.resize(size);
    return "<data encoding=\"base64\" compression=\"zlib\">" + base64(packed) + "</data>";
}

std::string stationMap(int side, bool compressed) {
    const std::string sideText = std::to_string(side);
    std::string xml = "<map orientation=\"isometric\" width=\"" + sideText + "\" height=\"" + sideText +
                      "\" tilewidth=\"64\" tileheight=\"32\">"
                      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"32\" columns=\"16\" "
                      "tilecount=\"128\"><image source=\"t.png\"/></tileset>";
    for (int layer = 0; layer < kLayers; ++layer) {
        const auto gids = layerGids(side, layer);
        xml += "<layer name=\"l" + std::to_string(layer) + "\">" +
               (compressed ? zlibBase64(gids) : csv(gids)) + "</layer>";
    }
    return xml + "</map>";
}

void BM_LoadMap(benchmark::State& state) {
    const int side = int(state.range(0));
    // Built ahead of the loop, so that only parsing is timed.
    const std::string xml = stationMap(side, state.range(1) != 0);
    for (auto _ : state) {
        auto map = engine::TMXMap::parse(xml, "bench.tmx", ".");
        if (!map) state.SkipWithError("map did not load");
        benchmark::DoNotOptimize(map);
    }
    // The 64-bit iteration count comes first, which keeps the whole product in 64 bits. A map of
    // side 64 counts 64 * 64 * 4 = 16,384 cells per pass.
    state.SetItemsProcessed(state.iterations() * side * side * kLayers);
    state.SetLabel(state.range(1) ? "base64+zlib" : "csv");
}

BENCHMARK(BM_LoadMap)->ArgsProduct({{64, 256}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
