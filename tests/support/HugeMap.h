/*
 * Writes an isometric map whose two layers carry the same compressed block of zero cells. The
 * cells are deflated, turned into base64 text and pasted into the XML, so a small file declares a
 * very large floor.
 */
#pragma once
// A station floor of 4096 x 4096 cells in two zlib layers: a file of 174 KB that would unpack to
// 128 MB of cells and gigabytes of tiles. Made when a test runs, never committed.

#include <zlib.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

inline std::string base64Of(const std::vector<Bytef>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Three bytes become four characters; missing bytes count as zero and their characters become
    // '='. The single byte 0x4D gives n = 0x4D0000, indices 19 and 16, hence "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = unsigned(bytes[i]) << 16 | (i + 1 < bytes.size() ? unsigned(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? unsigned(bytes[i + 2]) : 0);
        text += kAlphabet[n >> 18 & 63];
        text += kAlphabet[n >> 12 & 63];
        text += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return text;
}

inline std::string writeHugeZlibMap(const TempFolder& folder, const std::string& name) {
    constexpr int kSide = 4096;
    // Built on the first call only, as packing 64 MiB (4096 x 4096 cells of 4 bytes) is slow;
    // later calls reuse the text.
    static const std::string encoded = [] {
        const std::vector<Bytef> cells(std::size_t(kSide) * kSide * 4, 0);
        uLongf packedSize = compressBound(uLong(cells.size()));
        std::vector<Bytef> packed(packedSize);
        // packedSize goes in as the buffer's capacity and comes back as the length used, so the
        // resize must follow.
        compress2(packed.data(), &packedSize, cells.data(), uLong(cells.size()), 9);
        packed.resize(packedSize);
        return base64Of(packed);
    }();
    std::string map = "<?xml version=\"1.0\"?>\n<map orientation=\"isometric\" width=\"4096\" height=\"4096\" "
                      "tilewidth=\"64\" tileheight=\"32\" infinite=\"0\">\n"
                      " <tileset firstgid=\"1\" name=\"flags\" tilewidth=\"64\" tileheight=\"32\" tilecount=\"128\" "
                      "columns=\"16\"><image source=\"flags.png\" width=\"1024\" height=\"256\"/></tileset>\n";
    for (const char* layer : {"flag", "ground"}) {
        map += std::string(" <layer name=\"") + layer +
               "\" width=\"4096\" height=\"4096\"><data encoding=\"base64\" compression=\"zlib\">" + encoded +
               "</data></layer>\n";
    }
    return folder.write(name, map + "</map>\n");
}
