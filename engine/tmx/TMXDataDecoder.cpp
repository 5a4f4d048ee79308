/*
 * Picks a reader by the element's encoding and compression attributes and fills the caller's
 * vector with one 32-bit gid per cell. Tile elements and CSV are appended one at a time and
 * stopped at the first surplus cell; base64 is decoded to bytes, inflated if compressed, checked
 * for exact length and only then assembled into gids. The readers share the same output and
 * problem, and report errors through fail, whose false travels straight back to the caller.
 */
#include "engine/tmx/TMXDataDecoder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/tmx/Base64.h"
#include "engine/tmx/Inflate.h"
#include "engine/base/Log.h"
#include "engine/tmx/TMXText.h"

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const char* skipSpace(const char* p, const char* end) {
    while (p != end && isSpace(*p)) ++p;
    return p;
}

// Used when the data ends short; surplus cells are caught earlier by tooMany.
std::string countMismatch(std::size_t found, std::size_t cells) {
    return "data has " + std::to_string(found) + " cells, expected " + std::to_string(cells);
}

// Lives for a single read. It holds references to the caller's vector and problem, so both must
// outlive it.
class DataReader {
  public:
    DataReader(pugi::xml_node data, std::size_t cells, std::vector<std::uint32_t>& raw,
               TMXDataProblem& problem)
        : data_(data), cells_(cells), raw_(raw), problem_(problem) {}

    bool read() {
        // Cleared once here and not on failure, so after an error the vector may still hold the
        // gids read up to that point.
        raw_.clear();
        // Tested before the encoding, since chunked data would otherwise be read as an element
        // with too few cells.
        if (data_.child("chunk")) return fail("data in <chunk> elements (infinite maps) is not supported");
        const std::string_view encoding = data_.attribute("encoding").value();
        const std::string_view compression = data_.attribute("compression").value();
        // A missing attribute reads as empty, which selects the <tile> form.
        if (encoding.empty()) return readTileElements();
        if (encoding == "csv") return compression.empty() ? readCsv() : fail("CSV data cannot be compressed");
        if (encoding == "base64") return readBase64(compression);
        return fail("unknown encoding " + quotedForLog(encoding));
    }

  private:
    // Returns false so that a reader can end with `return fail(...)`. Without a node of its own, a
    // problem is placed at the <data> element.
    bool fail(std::string what, pugi::xml_node at = {}) {
        problem_.what = std::move(what);
        problem_.node = at ? at : data_;
        return false;
    }

    bool tooMany() { return fail("data has more than " + std::to_string(cells_) + " cells"); }

    // Space is reserved for what the file can hold, not for what its header claims.
    bool readTileElements() {
        const auto tiles = data_.children("tile");
        raw_.reserve(std::min(cells_, std::size_t(std::distance(tiles.begin(), tiles.end()))));
        for (pugi::xml_node tile : tiles) {
            // Checked before the push, so the vector never grows beyond `cells_`; the first
            // surplus tile ends the reading.
            if (raw_.size() == cells_) return tooMany();
            std::uint32_t gid = 0;
            const pugi::xml_attribute attribute = tile.attribute("gid");
            // A <tile> without a gid attribute is an empty cell and keeps 0; an attribute that is
            // present must parse.
            if (attribute && parseWhole(attribute.value(), gid) != std::errc{}) {
                return fail(
                    "<tile> gid " + quotedForLog(attribute.value()) + " is not a gid (0 to 4294967295)", tile);
            }
            raw_.push_back(gid);
        }
        // Too many was ruled out in the loop, so a mismatch here means too few.
        return raw_.size() == cells_ || fail(countMismatch(raw_.size(), cells_));
    }

    // Tiled writes "1,2,3,\n4,5,6": numbers separated by commas, spaces and line breaks around them.
    bool readCsv() {
        const char* text = data_.text().get();
        const char* end = text + std::strlen(text);
        // Five bytes "1,2,3" give 5 / 2 + 1 = 3 gids, the one added being for the last number,
        // which has no comma.
        raw_.reserve(std::min(cells_, std::size_t(end - text) / 2 + 1));  // "gid," takes two bytes or more
        for (const char* p = skipSpace(text, end); p != end;) {
            std::uint32_t gid = 0;
            // std::from_chars takes no leading space or sign, which is why spaces are skipped
            // beforehand and "-1" is refused. A number above 4294967295 is an error too, not
            // wrapped round.
            const auto [next, error] = std::from_chars(p, end, gid);
            if (error != std::errc{}) {
                // At most 16 bytes are quoted, so a long run of bad data doesn't flood the
                // message.
                const std::string_view token(p, std::size_t(std::min<std::ptrdiff_t>(end - p, 16)));
                return fail("CSV has " + quotedForLog(token) + " where a gid (0 to 4294967295) belongs");
            }
            // With 4 cells, "1,2,3,4,5" fails here once the 5 has been parsed.
            if (raw_.size() == cells_) return tooMany();
            raw_.push_back(gid);
            p = skipSpace(next, end);
            if (p == end) break;
            if (*p != ',') {
                return fail("CSV has " + quotedForLog(std::string_view(p, 1)) + " after a gid, not a comma");
            }
            // Skipping to the end here ends the loop, so a comma after the last number is
            // accepted: "1,2," is two cells. In "1,,2" the second comma meets from_chars and
            // fails.
            p = skipSpace(p + 1, end);
        }
        return raw_.size() == cells_ || fail(countMismatch(raw_.size(), cells_));
    }

    bool readBase64(std::string_view compression) {
        const std::string_view text = data_.text().get();
        // Four bytes a gid: a layer of 100 cells must come to exactly 400 bytes.
        const std::size_t expectedBytes = cells_ * 4;
        const bool compressed = compression == "zlib" || compression == "gzip";
        if (compression == "zstd") {
            return fail("zstd compression is not supported (save the map with zlib, gzip or no compression)");
        }
        if (!compressed && !compression.empty()) {
            return fail("unknown compression " + quotedForLog(compression));
        }

        std::vector<std::uint8_t> bytes;
        // Uncompressed data is capped at the layer's size. Compressed data has no such known
        // length, so its cap is the text's own length, which decoded base64 can't exceed; the real
        // limit is applied when it is inflated.
        switch (decodeBase64(text, compressed ? text.size() : expectedBytes, bytes)) {
            case Base64Status::Ok:
                break;
            case Base64Status::InvalidCharacter:
                return fail("bad base64 (a character outside the alphabet)");
            case Base64Status::Truncated:
                return fail("bad base64 (it ends inside a byte)");
            case Base64Status::TooLarge:
                return tooMany();
        }
        if (compressed && !inflateBytes(compression, bytes)) return false;
        // The caps above only stop surplus bytes. Short data gets this far, and the loop below
        // needs all four bytes of every cell.
        if (bytes.size() != expectedBytes) {
            return fail("data has " + std::to_string(bytes.size()) + " bytes, expected " +
                        std::to_string(expectedBytes) + " (" + std::to_string(cells_) + " cells)");
        }
        raw_.resize(cells_);
        for (std::size_t i = 0; i < cells_; ++i) {
            const std::uint8_t* b = &bytes[i * 4];  // little-endian, whatever the host
            // The bytes 5, 0, 0, 128 become 0x80000005. Each byte is widened before its shift so
            // the top one can reach bit 31 without overflowing a signed int.
            raw_[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                      std::uint32_t(b[3]) << 24;
        }
        return true;
    }

    bool inflateBytes(std::string_view compression, std::vector<std::uint8_t>& bytes) {
        std::vector<std::uint8_t> unpacked;
        const std::string name(compression);
        // The inflater is capped at the layer's size and may succeed with fewer bytes; readBase64
        // checks the length afterwards.
        switch (inflateCapped(bytes.data(), bytes.size(), cells_ * 4, unpacked)) {
            case InflateStatus::Ok:
                break;
            case InflateStatus::Corrupt:
                return fail(name + " data is corrupt");
            case InflateStatus::Truncated:
                return fail(name + " data ends early");
            case InflateStatus::TooLarge:
                return fail(name + " data unpacks to more than the " + std::to_string(cells_ * 4) +
                            " bytes of the layer");
            case InflateStatus::TrailingData:
                return fail(name + " data has bytes after its end");
        }
        // Replaces the compressed bytes in place, so the caller goes on as if the data had never
        // been compressed.
        bytes = std::move(unpacked);
        return true;
    }

    pugi::xml_node data_;
    std::size_t cells_;
    std::vector<std::uint32_t>& raw_;
    TMXDataProblem& problem_;
};

}  // namespace

bool decodeTileData(pugi::xml_node data, std::size_t cells, std::vector<std::uint32_t>& raw,
                    TMXDataProblem& problem) {
    return DataReader(data, cells, raw, problem).read();
}

}  // namespace engine
