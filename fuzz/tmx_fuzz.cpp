// The TMX reader on arbitrary bytes: it returns a consistent map or none, and never reads outside
// its folder (external tilesets are looked for in a folder that does not exist).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/tmx/TMXMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto map = engine::TMXMap::parse(xml, "fuzz.tmx", "/nonexistent-fuzz-folder");
    if (!map) return 0;
    const std::size_t cells = std::size_t(map->columns) * std::size_t(map->rows);
    for (const engine::TMXLayerData& layer : map->layers) {
        if (layer.gids.size() != cells || layer.flips.size() != cells) std::abort();
        for (const std::uint32_t gid : layer.gids) {
            if (gid == 0) continue;
            const engine::TMXTileset* owner = map->tilesetForGid(gid);
            if (!owner) std::abort();
            // A tileset that gives neither its columns nor its picture's size waits for the picture.
            if (owner->columns > 0 && !map->tileRect(gid)) std::abort();
        }
    }
    return 0;
}
