// The whole map checker, from files to findings, over one to four floors: the input is split into
// floor files at each "<!--next floor-->".

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "world/MapCheck.h"

namespace {

const std::string& scratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/ekimae-fuzz-check-map-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    // Registered after the name exists, so it runs before the name goes; emptied after every input.
    static const bool removedAtExit = std::atexit([] { ::rmdir(scratchFolder().c_str()); }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogWithChecks();
    const std::vector<std::string> floors = fuzz::splitInput(data, size, "<!--next floor-->", 4);
    std::vector<std::string> files;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        files.push_back(scratchFolder() + "/floor_0" + std::to_string(f) + ".tmx");
        std::FILE* out = std::fopen(files.back().c_str(), "wb");
        if (!out) std::abort();
        std::fwrite(floors[f].data(), 1, floors[f].size(), out);
        std::fclose(out);
    }
    const MapCheckResult result = checkMapFiles(files);
    if (result.floorCount != int(files.size())) std::abort();
    engine::AutoreleasePool::current().clear();
    for (const std::string& file : files) ::unlink(file.c_str());
    return 0;
}
