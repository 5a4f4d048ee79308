// The program against files that fail it: a screenshot that cannot be written, a station too
// large for the game, a viewer whose stage cannot be built. It says so and exits non-zero, and
// nothing already on the disk is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/HugeMap.h"
#include "support/TempFolder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the program through sh with `prefix` (shell settings) before it.
ProgramRun run(const std::string& prefix, const std::string& arguments) {
    const std::string command = prefix + " '" + EKIMAE_PROGRAM + "' " + arguments + " 2>&1";
    ProgramRun result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostileFilesProgramTest, AScreenshotThatCannotBeWrittenFailsTheRunAndKeepsTheOldPicture) {
    TempFolder folder;
    const std::string map = "'" + std::string(EKIMAE_FIXTURE_DIR) + "/iso/iso_3x3.tmx'";
    const std::string shot = folder.write("shot.png", "the previous picture");
    const struct {
        const char* what;
        std::string prefix;
        std::string path;
        const char* problem;
    } cases[] = {
        // A full disk, as the file size limit gives it: write() stops part way (EFBIG).
        {"full disk", "trap '' XFSZ; ulimit -f 1;", shot, "write: File too large; the previous file is kept"},
        {"missing folder", "", folder / "no/such/folder/shot.png", "creating a temporary file: No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun result = run(c.prefix, "--headless --frames 3 --screenshot '" + c.path + "' view " + map);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_TRUE(contains(result.output, "screenshot \"" + c.path + "\": cannot be written: " + c.problem))
            << result.output;
    }
    EXPECT_EQ(fileContents(shot), "the previous picture");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(HostileFilesProgramTest, AStationTooLargeForTheGameIsRefusedBeforeItIsBuilt) {
    TempFolder folder;
    const std::string huge = "'" + writeHugeZlibMap(folder, "huge_00.tmx") + "'";
    // With their cells built these would take gigabytes (the map checker's test measures it).
    const ProgramRun view = run("", "--headless --frames 2 view " + huge);
    EXPECT_EQ(view.status, 1) << view.output;
    EXPECT_TRUE(contains(view.output, "map of 4096x4096 cells is larger than the limit of 524288 cells"))
        << view.output;

    const ProgramRun check = run("", "check-map " + huge + " " + huge + " " + huge + " " + huge);
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_TRUE(contains(check.output, "floor 3 cannot be loaded")) << check.output;
    EXPECT_TRUE(contains(check.output, "check-map: 4 findings in 4 floors")) << check.output;
}

TEST(HostileFilesProgramTest, AViewerThatCannotBuildItsStageExitsCleanly) {
    // Under the sanitizers a leak on this path ends the program by a signal instead of status 1.
    TempFolder folder;
    const ProgramRun result = run("EKIMAE_ASSET_ROOT='" + folder.path() + "'", "--headless --frames 2 view --stage 1");
    EXPECT_EQ(result.status, 1) << result.output;
}

}  // namespace
