/*
 * Turns the "ground" codes of a floor map into a list of pictures with their anchors and
 * mirroring, looked up in the object table by code and picture index. It creates no sprites, so
 * the list can be made without a scene.
 */
#include "world/GroundPlacement.h"

#include "world/TMXData.h"
#include "world/TMXObject.h"

namespace {

// Codes 10 and 12 mirror the slope foot's upper picture; 14 and 16 both pictures of its top.
// 9, 11, 13 and 15 are the unmirrored forms.
bool isMirrored(int code, int picture) {
    // Code 12 mirrors picture 0 only, code 14 mirrors both, and code 13 neither.
    if (code == 10 || code == 12) return picture == 0;
    return code == 14 || code == 16;
}

}  // namespace

std::vector<GroundPlacement> getGroundPlacements(const TMXObject& map) {
    std::vector<GroundPlacement> placements;
    const int columns = static_cast<int>(map.getMapSize().x);
    const int rows = static_cast<int>(map.getMapSize().y);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int code = map.getTiledIndex("ground", column, row);
            if (code == 0) continue;
            const std::string& upper = TMXData::Object::getFile(code, 0);
            const std::string& lower = TMXData::Object::getFile(code, 1);
            // One picture is enough for an entry; the absent one keeps an empty name, which
            // GroundObject::createSprite skips.
            if (upper.empty() && lower.empty()) continue;
            GroundPlacement placement;
            placement.column = column;
            placement.row = row;
            placement.code = code;
            for (int picture = 0; picture < 2; ++picture) {
                placement.file[picture] = picture == 0 ? upper : lower;
                placement.anchor[picture] = TMXData::Object::getAnchorPoint(code, picture);
                placement.mirror[picture] = isMirrored(code, picture);
            }
            placements.push_back(std::move(placement));
        }
    }
    return placements;
}
