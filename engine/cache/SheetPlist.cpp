/*
 * Turns the XML property list of a sprite sheet into a SheetDescription: texture name, texture
 * size and frames. parseSheetPlist finds the top dictionaries, reads the optional metadata, then
 * passes each frame's dictionary to readFrame, which gets its values by key and its numbers
 * through readNumbers. A broken frame or a refused texture name fails the whole sheet, with the
 * reason in error, so a caller never gets a partial one.
 */
#include "engine/cache/SheetPlist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Frame rectangles, offsets and source sizes lie within this many pixels of 0; anything beyond is a
// broken file, and would overflow the integer sizes sprites are made with.
constexpr float kMaxCoordinate = 65536.0f;

// Pulls the numbers out of "{{252, 1},{251, 181}}"-style strings; false unless exactly `count`
// numbers, each finite and within kMaxCoordinate of 0 (strtof also reads "nan", "inf" and "1e99").
bool readNumbers(const char* text, float* out, int count) {
    int found = 0;
    // Braces and commas count only as separators, and nesting is not checked: "{{252, 1},{251,
    // 181}}" gives 252, 1, 251, 181.
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign leaves end at p. The comparison is negated so that NaN, which fails
            // every comparison, is refused too.
            if (end == p || !(std::fabs(value) <= kMaxCoordinate)) return false;
            // Checked before the store, so out is never written past count.
            if (found == count) return false;
            out[found++] = value;
            p = end;
        } else if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

// The value element that follows <key>name</key> in a dict, or an empty node.
pugi::xml_node valueFor(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        // The default parse drops whitespace and comments, so the next sibling is the value
        // itself. The first of duplicate keys wins.
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    }
    return {};
}

// Tries the alternative names for one field in order; the first one present is used, even if its
// value then proves bad.
pugi::xml_node firstValueFor(const pugi::xml_node& dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (pugi::xml_node v = valueFor(dict, key)) return v;
    }
    return {};
}

bool readFrame(const std::string& name, const pugi::xml_node& dict, SheetFrame& frame, std::string& error) {
    frame.name = name;
    const auto refuse = [&](const char* what) {
        error = "frame " + quotedForLog(name) + " has " + what;
        return false;
    };
    float r[4];
    const pugi::xml_node rect = firstValueFor(dict, {"frame", "textureRect"});
    // Width and height must be above 0, while the origin may be negative.
    if (!rect || !readNumbers(rect.text().get(), r, 4) || r[2] <= 0 || r[3] <= 0) {
        return refuse("no valid rectangle");
    }
    frame.rect = Rect(r[0], r[1], r[2], r[3]);
    const pugi::xml_node rotated = firstValueFor(dict, {"rotated", "textureRotated"});
    // A property list writes a boolean as an empty <true/> or <false/> element, so the value is
    // the element's name. A missing key means not rotated.
    frame.rotated = rotated && std::strcmp(rotated.name(), "true") == 0;
    float v[2];
    if (const pugi::xml_node offset = firstValueFor(dict, {"offset", "spriteOffset"})) {
        if (!readNumbers(offset.text().get(), v, 2)) return refuse("a bad offset");
        frame.offset = Vec2(v[0], v[1]);
    }
    // Stands when no source size is given: a 251 by 181 rectangle then has a 251 by 181 source.
    frame.sourceSize = frame.rect.size;
    if (const pugi::xml_node source = firstValueFor(dict, {"sourceSize", "spriteSourceSize"})) {
        if (!readNumbers(source.text().get(), v, 2) || v[0] < 0 || v[1] < 0) return refuse("a bad source size");
        frame.sourceSize = Size(v[0], v[1]);
    }
    return true;
}

}  // namespace

std::optional<SheetDescription> parseSheetPlist(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not a property list: ") + parsed.description();
        return std::nullopt;
    }
    // child on an empty node returns another empty node, so a missing plist element is caught by
    // the check below.
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueFor(root, "frames");
    if (!root || !frames || std::strcmp(frames.name(), "dict") != 0) {
        error = "no \"frames\" dictionary";
        return std::nullopt;
    }

    SheetDescription sheet;
    if (pugi::xml_node meta = valueFor(root, "metadata")) {
        if (pugi::xml_node file = valueFor(meta, "textureFileName")) {
            sheet.textureFileName = file.text().get();
            if (const char* problem = FileUtils::problemWithAssetName(sheet.textureFileName)) {
                error = "textureFileName " + quotedForLog(sheet.textureFileName, kLongestLoggedPath) + " is refused: " +
                        problem;
                return std::nullopt;
            }
        }
        float v[2];
        // A missing or malformed size is no error; textureSize just keeps its initial value.
        if (pugi::xml_node size = valueFor(meta, "size"); size && readNumbers(size.text().get(), v, 2)) {
            sheet.textureSize = Size(v[0], v[1]);
        }
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling();
        // A last key with no value gives an empty node, whose name is "", and is refused here as
        // well.
        if (std::strcmp(dict.name(), "dict") != 0) {
            error = "frame " + quotedForLog(key.text().get()) + " is not a dictionary";
            return std::nullopt;
        }
        SheetFrame frame;
        if (!readFrame(key.text().get(), dict, frame, error)) return std::nullopt;
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace engine
