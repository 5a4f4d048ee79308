/*
 * Turns TMX text into a TMXMap, or into one sentence about the first problem met. parseTMX runs a
 * Parser once: the map's header comes first, then the root's children in file order, and last the
 * checks that need the whole map. A method that finds a problem has failAt write the shared
 * problem text and returns false, which its callers pass upwards, and the unfinished map goes away
 * with the Parser. External tilesets are read through readTMXFile and then share the code for
 * embedded ones, with a Document telling messages which file they speak of.
 */
#include "engine/tmx/TMXParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "engine/base/FloatText.h"
#include "engine/platform/PosixFile.h"
#include "engine/tmx/TMXDataDecoder.h"
#include "engine/base/Log.h"
#include "engine/tmx/TMXText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Limits that keep a hostile file from costing unbounded memory; real maps stay far below them.
constexpr int kMaxMapSide = 1 << 16;  // in tiles; the cell limit usually bites first
constexpr int kMaxPixels = 1 << 16;   // tile and image sizes, spacing, margin, offsets
constexpr float kMaxLayerOffset = 1e6f;
constexpr std::size_t kMaxTilesetFileBytes = std::size_t(8) << 20;
constexpr std::size_t kMaxTilesets = 1024;
constexpr std::size_t kMaxLayers = 1024;
// readLayerNode calls itself for each nested group, so this also bounds its recursion.
constexpr int kMaxGroupDepth = 64;

// One parsed XML file, for turning element offsets into line numbers.
struct Document {
    std::string label;  // "" for the map itself, else the tileset file as the map names it
    // Borrowed: the string behind it must outlive the Document. run's argument and the local text
    // in readExternalTileset both do.
    std::string_view text;
};

// A layer's offset, opacity and visibility, folded with those of the groups around it.
struct Placement {
    // The defaults are neutral (add 0, multiply by 1, and with true), so run can pass a fresh
    // Placement as the surroundings of the root's children.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float opacity = 1.0f;
    bool visible = true;
};

template <class T>
std::string numberText(T value) {
    char buffer[32];
    const auto result = [&] {
        if constexpr (std::is_same_v<T, float>) return floatToChars(buffer, buffer + sizeof buffer, value);
        else return std::to_chars(buffer, buffer + sizeof buffer, value);
    }();
    // std::to_chars writes no terminating null, so the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

// "layer \"flag\"", "tileset \"ground\"", "map": how messages name an element.
std::string describe(pugi::xml_node node) {
    const pugi::xml_attribute name = node.attribute("name");
    return name ? std::string(node.name()) + " " + quotedForLog(name.value()) : std::string(node.name());
}

// A path that does not climb above its starting folder once "." and ".." are resolved.
bool staysInside(const fs::path& relative) {
    // Needs a lexically normal path, where ".." can remain only at the front: "a/../b.tsx" has
    // become "b.tsx" and passes, while "../b.tsx" is refused. An empty path is refused too, as
    // lexically_relative returns one when two paths cannot be related.
    return !relative.empty() && *relative.begin() != "..";
}

// Good for one run: the node lists and the cell total only grow, and run gives the map away. The
// source and the problem string are held by reference and must outlive it.
class Parser {
  public:
    Parser(const TMXSource& source, std::string& problem) : source_(source), problem_(problem) {}

    std::unique_ptr<TMXMap> run(const std::string& xml) {
        // Owns the XML tree. The nodes kept in tilesetNodes_ and layerNodes_ point into it, so
        // they can be used only until run returns.
        pugi::xml_document document;
        // Set before parsing, because even a syntax error needs the text to find its line.
        mapDoc_ = {"", xml};
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        if (!parsed) {
            failAt(mapDoc_, parsed.offset, std::string("not valid XML: ") + parsed.description());
            return nullptr;
        }
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "map") {
            fail(mapDoc_, root, "the root element is " + quotedForLog(root.name()) + ", not <map>");
            return nullptr;
        }
        map_ = std::make_unique<TMXMap>();
        // The header must be read before any layer, since readTileLayer takes the expected size
        // from it.
        if (!readMap(root)) return nullptr;
        for (pugi::xml_node child : root.children()) {
            const bool ok = std::string_view(child.name()) == "tileset"
                                ? readTileset(child)
                                : readLayerNode(child, Placement{}, 0);
            if (!ok) return nullptr;
        }
        // These wait until all children are read, so a layer may stand before the tileset it uses.
        // The order matters: failGid searches the tilesets by firstGid, which needs the ascending
        // order that checkTilesets establishes.
        if (!checkTilesets() || !checkGids()) return nullptr;
        // A member is not moved implicitly on return, and a unique_ptr cannot be copied, hence the
        // explicit move.
        return std::move(map_);
    }

  private:
    bool failAt(const Document& doc, std::ptrdiff_t offset, std::string what) {
        const std::size_t line = lineAt(doc.text, offset);
        problem_ = std::move(what);
        if (!doc.label.empty()) {
            problem_ +=
                " (in " + quotedForLog(doc.label, 200) + (line ? " line " + std::to_string(line) : "") + ")";
        } else if (line) {
            problem_ += " (line " + std::to_string(line) + ")";
        }
        return false;
    }

    bool fail(const Document& doc, pugi::xml_node at, std::string what) {
        // An empty node has no offset; -1 makes lineAt answer 0, and the message then carries no
        // line.
        return failAt(doc, at ? at.offset_debug() : -1, std::move(what));
    }

    // Reads an optional numeric attribute; `out` keeps its default when the attribute is absent.
    template <class T>
    bool readNumber(const Document& doc, pugi::xml_node node, const char* name, T min, T max, T& out) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return true;
        // Parsed into a local first, so a malformed or out-of-range value leaves `out` untouched.
        T value{};
        // NaN fails the range test too, as it compares false.
        if (parseWhole(std::string_view(attribute.value()), value) != std::errc{} ||
            !(value >= min && value <= max)) {
            return fail(doc, node,
                        describe(node) + ": " + name + " " + quotedForLog(attribute.value()) +
                            " is not a number from " + numberText(min) + " to " + numberText(max));
        }
        out = value;
        return true;
    }

    template <class T>
    bool readRequired(const Document& doc, pugi::xml_node node, const char* name, T min, T max, T& out) {
        // Presence is tested here because readNumber accepts a missing attribute silently.
        if (!node.attribute(name)) return fail(doc, node, describe(node) + " has no " + name + " attribute");
        return readNumber(doc, node, name, min, max, out);
    }

    bool readMap(pugi::xml_node node) {
        const std::string_view orientation = node.attribute("orientation").value();
        if (orientation == "orthogonal") {
            map_->orientation = TMXOrientation::Orthogonal;
        } else if (orientation == "isometric") {
            map_->orientation = TMXOrientation::Isometric;
        } else if (orientation.empty()) {
            return fail(mapDoc_, node, "map has no orientation attribute");
        } else {
            return fail(mapDoc_, node,
                        "map orientation " + quotedForLog(orientation) +
                            " is not supported (orthogonal or isometric only)");
        }
        // A missing attribute counts as 0, a map of fixed size.
        int infinite = 0;
        if (!readNumber(mapDoc_, node, "infinite", 0, 1, infinite)) return false;
        if (infinite) {
            return fail(mapDoc_, node, "infinite maps are not supported (give the map a fixed size)");
        }
        if (!readRequired(mapDoc_, node, "width", 1, kMaxMapSide, map_->columns) ||
            !readRequired(mapDoc_, node, "height", 1, kMaxMapSide, map_->rows) ||
            !readRequired(mapDoc_, node, "tilewidth", 1, kMaxPixels, map_->tileWidth) ||
            !readRequired(mapDoc_, node, "tileheight", 1, kMaxPixels, map_->tileHeight)) {
            return false;
        }
        // Widened before multiplying: both sides may be 65536, and their product, 4294967296, does
        // not fit in 32 bits.
        const std::uint64_t cells = std::uint64_t(map_->columns) * std::uint64_t(map_->rows);
        if (cells > source_.limits.perLayer) {
            return fail(mapDoc_, node,
                        "map of " + std::to_string(map_->columns) + "x" + std::to_string(map_->rows) +
                            " cells is larger than the limit of " + std::to_string(source_.limits.perLayer) +
                            " cells");
        }
        return true;
    }

    bool readTileset(pugi::xml_node node) {
        if (map_->tilesets.size() == kMaxTilesets) {
            return fail(mapDoc_, node, "map has more than " + std::to_string(kMaxTilesets) + " tilesets");
        }
        TMXTileset tileset;
        // Read from the map's own element for external tilesets too, as readTilesetBody does not
        // set it. 0 is refused because that gid marks an empty cell.
        if (!readRequired(mapDoc_, node, "firstgid", 1u, kTMXGidMask, tileset.firstGid)) return false;
        tileset.source = node.attribute("source").value();
        if (!(tileset.source.empty() ? readTilesetBody(mapDoc_, node, tileset)
                                     : readExternalTileset(node, tileset))) {
            return false;
        }
        // Tileset and node are added together, so checkTilesets can use one index for both.
        map_->tilesets.push_back(std::move(tileset));
        tilesetNodes_.push_back(node);
        return true;
    }

    bool readExternalTileset(pugi::xml_node node, TMXTileset& tileset) {
        const std::string what = "tileset " + quotedForLog(tileset.source, 200);
        fs::path path;
        if (!resolveContentPath(tileset.source, path)) {
            return fail(mapDoc_, node, what + ": the path leads outside the map's folder");
        }
        std::string text;
        std::string problem;
        // Until the file has been read, problems are reported at the map's <tileset> element; from
        // here on they carry the tileset file's name and lines.
        if (!readTMXFile(path.string(), kMaxTilesetFileBytes, text, problem)) {
            return fail(mapDoc_, node, what + ": the file " + problem);
        }
        // tsx only views `text`, so `text` has to stay unchanged until readTilesetBody returns.
        const Document tsx{tileset.source, text};
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed) return failAt(tsx, parsed.offset, std::string("not valid XML: ") + parsed.description());
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "tileset") {
            return fail(tsx, root, "the root element is " + quotedForLog(root.name()) + ", not <tileset>");
        }
        return readTilesetBody(tsx, root, tileset);
    }

    // Tileset files and their pictures may sit beside the map or below it, or anywhere inside the
    // asset root; never elsewhere, so a map cannot make the game read arbitrary files.
    bool resolveContentPath(const std::string& written, fs::path& path) const {
        const fs::path relative(written);
        // An absolute path is refused at once; joined to the base it would replace the base
        // altogether.
        if (relative.has_root_path()) return false;
        const fs::path base = source_.baseFolder.empty() ? fs::path(".") : fs::path(source_.baseFolder);
        path = (base / relative).lexically_normal();
        // With the map in maps/town, "../shared/a.tsx" climbs out of the folder and fails this
        // test. It is still accepted when the asset root is maps, since it then lies at
        // shared/a.tsx below that root; "../../a.tsx" becomes "../a.tsx" seen from the root and is
        // refused.
        if (staysInside(relative.lexically_normal())) return true;
        if (source_.assetRoot.empty()) return false;
        std::error_code error;
        // Both paths are made absolute because lexically_relative cannot relate an absolute path
        // to a relative one.
        const fs::path absolutePath = fs::absolute(path, error).lexically_normal();
        const fs::path absoluteRoot = fs::absolute(source_.assetRoot, error).lexically_normal();
        return !error && staysInside(absolutePath.lexically_relative(absoluteRoot));
    }

    // Fills in all but firstGid and source, which readTileset has set before; the gid range check
    // below depends on firstGid. `doc` is the file that holds `node`, either the map or a tileset
    // file.
    bool readTilesetBody(const Document& doc, pugi::xml_node node, TMXTileset& tileset) {
        tileset.name = node.attribute("name").value();
        const std::string what = "tileset " + quotedForLog(tileset.name);
        if (!readRequired(doc, node, "tilewidth", 1, kMaxPixels, tileset.tileWidth) ||
            !readRequired(doc, node, "tileheight", 1, kMaxPixels, tileset.tileHeight) ||
            !readNumber(doc, node, "spacing", 0, kMaxPixels, tileset.spacing) ||
            !readNumber(doc, node, "margin", 0, kMaxPixels, tileset.margin) ||
            !readNumber(doc, node, "columns", 0, kMaxPixels, tileset.columns) ||
            !readNumber(doc, node, "tilecount", 1, int(kTMXGidMask), tileset.tileCount)) {
            return false;
        }
        const pugi::xml_node image = node.child("image");
        if (!image) {
            return fail(doc, node, what + " has no image (image-collection tilesets are not supported)");
        }
        tileset.imageSource = image.attribute("source").value();
        if (tileset.imageSource.empty()) return fail(doc, image, what + ": the image has no source");
        fs::path ignored;
        if (!resolveContentPath(tileset.imageSource, ignored)) {
            return fail(doc, image,
                        what + ": the image " + quotedForLog(tileset.imageSource, 200) +
                            " leads outside the map's folder");
        }
        if (!readNumber(doc, image, "width", 0, kMaxPixels, tileset.imageWidth) ||
            !readNumber(doc, image, "height", 0, kMaxPixels, tileset.imageHeight)) {
            return false;
        }
        // Older files leave out columns and tilecount; the sheet's size gives them, from the
        // image's attributes or, when those are missing too, from the picture once it is loaded.
        const bool columnsFromPicture = !node.attribute("columns") && tileset.imageWidth == 0;
        // A written columns value wins over the computed one. A sheet of 256x128 pixels with
        // 32-pixel tiles and no margin or spacing gives 8 columns here and 8 * 4 = 32 tiles below.
        if (!node.attribute("columns") && tileset.imageWidth > 0) {
            tileset.columns = tileset.fittingTiles(tileset.imageWidth, tileset.tileWidth);
        }
        // 0 columns may remain only when the picture is to supply them. A written 0, or a sheet
        // too narrow for one tile, is an error.
        if (tileset.columns == 0 && !columnsFromPicture) return fail(doc, node, what + " has 0 columns");
        // Counted in 64 bits, because rows times columns can exceed an int before the range check
        // below has limited it.
        std::uint64_t tileCount = std::uint64_t(tileset.tileCount);
        if (!node.attribute("tilecount") && tileset.imageHeight > 0 && tileset.columns > 0) {
            tileCount = std::uint64_t(tileset.fittingTiles(tileset.imageHeight, tileset.tileHeight)) *
                        std::uint64_t(tileset.columns);
        }
        // firstGid + tileCount is one past the last gid, so it may equal the mask plus one: a
        // single tile at firstgid 268435455 still fits. Passing this check also makes the cast to
        // int below lossless, as firstGid is at least 1.
        if (tileset.firstGid + tileCount > std::uint64_t(kTMXGidMask) + 1) {
            return fail(doc, node, what + ": its gids run past " + std::to_string(kTMXGidMask));
        }
        tileset.tileCount = int(tileCount);
        // May be empty when the element is missing. An empty node has no attributes, so readNumber
        // succeeds and both offsets stay 0.
        const pugi::xml_node offset = node.child("tileoffset");
        return readNumber(doc, offset, "x", -kMaxPixels, kMaxPixels, tileset.tileOffsetX) &&
               readNumber(doc, offset, "y", -kMaxPixels, kMaxPixels, tileset.tileOffsetY);
    }

    bool readPlacement(pugi::xml_node node, const Placement& outer, Placement& placement) {
        Placement own;
        int visible = 1;
        if (!readNumber(mapDoc_, node, "offsetx", -kMaxLayerOffset, kMaxLayerOffset, own.offsetX) ||
            !readNumber(mapDoc_, node, "offsety", -kMaxLayerOffset, kMaxLayerOffset, own.offsetY) ||
            !readNumber(mapDoc_, node, "opacity", 0.0f, 1.0f, own.opacity) ||
            !readNumber(mapDoc_, node, "visible", 0, 1, visible)) {
            return false;
        }
        // Offsets add up, opacities multiply, and one hidden group hides all it contains. A layer
        // at offset 4 with opacity 0.5, in a group at offset 10 with opacity 0.5, ends up at
        // offset 14 with opacity 0.25.
        placement.offsetX = outer.offsetX + own.offsetX;
        placement.offsetY = outer.offsetY + own.offsetY;
        placement.opacity = outer.opacity * own.opacity;
        placement.visible = outer.visible && visible == 1;
        return true;
    }

    // Tile layers are read, groups opened; object groups, image layers, properties and whatever a
    // newer Tiled adds are skipped.
    bool readLayerNode(pugi::xml_node node, const Placement& outer, int depth) {
        const std::string_view kind = node.name();
        if (kind == "layer") return readTileLayer(node, outer);
        if (kind != "group") return true;
        // The root's children have depth 0, so 64 groups inside one another pass and the 65th is
        // refused. Tile layers were handled above and are not held back by the depth.
        if (depth == kMaxGroupDepth) {
            return fail(mapDoc_, node,
                        "groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
        }
        Placement group;
        if (!readPlacement(node, outer, group)) return false;
        // Going depth first in file order keeps map_->layers in drawing order across groups.
        for (pugi::xml_node child : node.children()) {
            if (!readLayerNode(child, group, depth + 1)) return false;
        }
        return true;
    }

    bool readTileLayer(pugi::xml_node node, const Placement& outer) {
        const std::string what = describe(node);
        if (map_->layers.size() == kMaxLayers) {
            return fail(mapDoc_, node, "map has more than " + std::to_string(kMaxLayers) + " tile layers");
        }
        TMXLayerData layer;
        layer.name = node.attribute("name").value();
        Placement placement;
        if (!readPlacement(node, outer, placement)) return false;
        layer.visible = placement.visible;
        layer.opacity = placement.opacity;
        layer.offsetX = placement.offsetX;
        layer.offsetY = placement.offsetY;
        // The map's size is the default, so a layer that leaves out its size passes the comparison
        // below, and one that states it must agree.
        layer.width = map_->columns;
        layer.height = map_->rows;
        if (!readNumber(mapDoc_, node, "width", 1, kMaxMapSide, layer.width) ||
            !readNumber(mapDoc_, node, "height", 1, kMaxMapSide, layer.height)) {
            return false;
        }
        if (layer.width != map_->columns || layer.height != map_->rows) {
            return fail(mapDoc_, node,
                        what + " is " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                            " cells, the map " + std::to_string(map_->columns) + "x" +
                            std::to_string(map_->rows));
        }
        const std::size_t cells = std::size_t(layer.width) * std::size_t(layer.height);
        // Counted before decoding, so a layer that breaks the total limit fails before memory is
        // spent on its cells.
        totalCells_ += cells;
        if (totalCells_ > source_.limits.inAllLayers) {
            return fail(
                mapDoc_, node,
                "the tile layers hold more than " + std::to_string(source_.limits.inAllLayers) +
                    " cells in all");
        }
        const pugi::xml_node data = node.child("data");
        if (!data) return fail(mapDoc_, node, what + " has no <data>");
        TMXDataProblem problem;
        // The loop below reads gids up to `cells`, so it counts on a successful decode having
        // filled exactly that many.
        if (!decodeTileData(data, cells, layer.gids, problem)) {
            return fail(mapDoc_, problem.node, what + ": " + problem.what);
        }

        layer.flips.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            // The flips must be taken before the mask clears them. A raw value of 0x80000005
            // becomes flips 0x8, a horizontal flip, and gid 5.
            layer.flips[i] = std::uint8_t(layer.gids[i] >> 28);
            layer.gids[i] &= kTMXGidMask;
        }
        map_->layers.push_back(std::move(layer));
        layerNodes_.push_back(node);
        return true;
    }

    // Comparing neighbours is enough, since firstGid must rise strictly and each range must end
    // before the next begins. A tileset with an unknown tile count (0) skips the overlap test.
    bool checkTilesets() {
        const std::vector<TMXTileset>& tilesets = map_->tilesets;
        for (std::size_t i = 1; i < tilesets.size(); ++i) {
            const TMXTileset& previous = tilesets[i - 1];
            const TMXTileset& tileset = tilesets[i];
            const std::string what = "tileset " + quotedForLog(tileset.name) + " (firstgid " +
                                     std::to_string(tileset.firstGid) + ")";
            if (tileset.firstGid <= previous.firstGid) {
                return fail(mapDoc_, tilesetNodes_[i],
                            what + " does not come after tileset " + quotedForLog(previous.name) +
                                " (firstgid " + std::to_string(previous.firstGid) + ")");
            }
            // 100 tiles from firstgid 1 cover gids 1 to 100, so a next firstgid of 100 overlaps
            // and 101 does not. The sum cannot overflow, because readTilesetBody has kept it
            // within 28 bits plus one.
            if (previous.tileCount > 0 &&
                previous.firstGid + std::uint32_t(previous.tileCount) > tileset.firstGid) {
                return fail(mapDoc_, tilesetNodes_[i],
                            what + " overlaps tileset " + quotedForLog(previous.name) + " (gids " +
                                std::to_string(previous.firstGid) + " to " +
                                std::to_string(previous.firstGid + std::uint32_t(previous.tileCount) - 1) +
                                ")");
            }
        }
        return true;
    }

    bool checkGids() {
        for (std::size_t i = 0; i < map_->layers.size(); ++i) {
            const TMXLayerData& layer = map_->layers[i];
            std::uint32_t lastChecked = 0;  // runs of one gid are common; check each run once
            for (std::size_t cell = 0; cell < layer.gids.size(); ++cell) {
                const std::uint32_t gid = layer.gids[cell];
                // Empty cells do not end a run: the cells 5 5 0 5 7 need just two lookups, for 5
                // and for 7.
                if (gid == 0 || gid == lastChecked) continue;
                if (!map_->tilesetForGid(gid)) return failGid(i, cell);
                lastChecked = gid;
            }
        }
        return true;
    }

    bool failGid(std::size_t layerIndex, std::size_t cell) {
        const TMXLayerData& layer = map_->layers[layerIndex];
        const std::uint32_t gid = layer.gids[cell];
        // Cells are stored row by row, so cell 23 of a layer 10 wide is reported as (3, 2).
        std::string what = describe(layerNodes_[layerIndex]) + ": gid " + std::to_string(gid) + " at cell (" +
                           std::to_string(cell % std::size_t(layer.width)) + ", " +
                           std::to_string(cell / std::size_t(layer.width)) + ")";
        // Finds the first tileset that starts after the gid; the one before it is the nearest
        // candidate. With firstgids 1 and 101, gid 50 leads back to the first. When nothing lies
        // before it, the gid is below all firstgids or the map has no tilesets.
        const auto owner =
            std::upper_bound(map_->tilesets.begin(), map_->tilesets.end(), gid,
                             [](std::uint32_t g, const TMXTileset& t) { return g < t.firstGid; });
        if (owner == map_->tilesets.begin()) {
            what += " belongs to no tileset";
        } else {
            const TMXTileset& tileset = *std::prev(owner);
            what += " is beyond tileset " + quotedForLog(tileset.name) + " (" +
                    std::to_string(tileset.tileCount) + " tiles from firstgid " +
                    std::to_string(tileset.firstGid) + ")";
        }
        return fail(mapDoc_, layerNodes_[layerIndex], std::move(what));
    }

    const TMXSource& source_;
    std::string& problem_;
    Document mapDoc_;
    // Null until the root element is accepted, and empty again once run has handed the map over.
    std::unique_ptr<TMXMap> map_;
    std::vector<pugi::xml_node> tilesetNodes_;  // parallel to map_->tilesets, for messages
    std::vector<pugi::xml_node> layerNodes_;    // parallel to map_->layers
    std::uint64_t totalCells_ = 0;
};

}  // namespace

bool readTMXFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& problem) {
    std::string why;
    // `why` is used only for a failed read; a missing file gets fixed wording.
    switch (posix::readWholeFile(path, text, why, maxBytes)) {
        case posix::ReadStatus::ok:
            return true;
        case posix::ReadStatus::missing:
            problem = "does not exist";
            return false;
        case posix::ReadStatus::failed:
            problem = "cannot be read: " + why;
            return false;
    }
    // Reached only for a status outside the cases above, and treated as a failure.
    return false;
}

std::unique_ptr<TMXMap> parseTMX(const std::string& xml, const TMXSource& source, std::string& problem) {
    // The temporary Parser lives until the end of this statement, so its references stay valid for
    // the whole run.
    return Parser(source, problem).run(xml);
}

}  // namespace engine
