/*
 * Goes through a small table of folder and extension pairs under the data directory, has the stale
 * temporary files removed from each and logs only the folders that had some.
 */
#include "game/InterruptedWrites.h"

#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"
#include "engine/platform/UserDefault.h"

void removeInterruptedWrites() {
    const std::string& data = engine::UserDefault::getInstance()->getDirectory();
    // Without a data directory the paths would become "/replays" and "/shots" at the root of the
    // file system.
    if (data.empty()) return;
    const struct {
        const char* folder;
        const char* extension;
    } kinds[] = {{"/replays", ".replay"}, {"/shots", ".png"}};
    for (const auto& kind : kinds) {
        const std::string folder = data + kind.folder;
        if (const int removed = engine::posix::removeStaleTemporariesIn(folder, kind.extension)) {
            engine::log("game: removed %d temporary file%s of an interrupted write in %s", removed,
                        removed == 1 ? "" : "s", engine::quotedForLog(folder, engine::kLongestLoggedPath).c_str());
        }
    }
}
