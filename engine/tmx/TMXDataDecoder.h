#pragma once
// Reads the cells of a layer's <data> element in any of Tiled's encodings: <tile> elements, CSV,
// base64, base64 + zlib and base64 + gzip. Never allocates more than the layer's own size.

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TMXDataProblem {
    std::string what;
    pugi::xml_node node;  // where it was found, for the line number
};

// Fills `raw` with exactly `cells` gids, flip bits still set; false with the problem otherwise.
bool decodeTileData(pugi::xml_node data, std::size_t cells, std::vector<std::uint32_t>& raw,
                    TMXDataProblem& problem);

}  // namespace engine
