#pragma once
// The TMX reader behind TMXMap::load and TMXMap::parse. It stops at the first problem and describes
// it in one sentence with its element and line; the caller writes the log line.

#include <memory>
#include <string>

#include "engine/tmx/TMXMap.h"

namespace engine {

struct TMXSource {
    std::string baseFolder;  // where relative tileset paths start
    std::string assetRoot;   // a second folder tileset paths may lead into; "" for none
    TMXCellLimits limits;
};

// Reads a map or tileset file, refusing anything that is not a regular file or is larger than
// maxBytes; `problem` completes "the file ...".
bool readTMXFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& problem);

std::unique_ptr<TMXMap> parseTMX(const std::string& xml, const TMXSource& source, std::string& problem);

}  // namespace engine
