// The sprite-sheet description reader on arbitrary bytes: a sheet it accepts has finite, bounded
// numbers and a picture name inside the asset folders; a refusal is one printable line.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/cache/SheetPlist.h"
#include "engine/platform/FileUtils.h"

namespace {

bool bounded(float value) { return std::isfinite(value) && std::fabs(value) <= 65536.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    std::string error;
    const auto sheet = engine::parseSheetPlist(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!sheet) {
        for (const char c : error) {
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        }
        return 0;
    }
    if (!sheet->textureFileName.empty() && engine::FileUtils::problemWithAssetName(sheet->textureFileName)) {
        std::abort();
    }
    for (const engine::SheetFrame& frame : sheet->frames) {
        const engine::Rect& r = frame.rect;
        if (!bounded(r.origin.x) || !bounded(r.origin.y) || !bounded(r.size.width) || !bounded(r.size.height) ||
            !(r.size.width > 0) || !(r.size.height > 0) || !bounded(frame.offset.x) || !bounded(frame.offset.y) ||
            !bounded(frame.sourceSize.width) || !bounded(frame.sourceSize.height)) {
            std::abort();
        }
    }
    return 0;
}
