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
        {"full disk, no earlier picture", "trap '' XFSZ; ulimit -f 1;", folder / "new.png",
         "write: File too large; there was no previous file"},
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
    EXPECT_EQ(files, 1u) << "no temporary file is left behind, nor the new picture";
}

// The game's assets with ui/dialog.png replaced by `picture`; the rest are links to the built ones.
std::string assetsWithDialogPicture(const TempFolder& folder, const std::string& picture) {
    namespace fs = std::filesystem;
    const fs::path root = folder / "assets";
    fs::create_directories(root / "ui");
    for (const auto& entry : fs::directory_iterator(EKIMAE_ASSET_DIR)) {
        if (entry.path().filename() != "ui") fs::create_symlink(entry.path(), root / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(EKIMAE_ASSET_DIR) / "ui")) {
        if (entry.path().filename() != "dialog.png") fs::create_symlink(entry.path(), root / "ui" / entry.path().filename());
    }
    folder.write("assets/ui/dialog.png", picture);
    return root.string();
}

// A result that cannot be shown still ends the game: its line, its replay and its saved best.
TEST(HostileFilesProgramTest, AResultWhosePanelCannotBeShownStillEndsTheGame) {
    std::string picture = fileContents(std::string(EKIMAE_ASSET_DIR) + "/ui/dialog.png");
    std::string flipped = picture;
    flipped[picture.size() / 2] = static_cast<char>(flipped[picture.size() / 2] ^ 0x10);
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"cut", picture.substr(0, picture.size() / 2)},
        {"random", std::string(300, '\x5a')},
        {"one byte flipped", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string assets = assetsWithDialogPicture(folder, c.contents);
        const std::string data = folder / "data";
        folder.write("data/store.txt", "# ekimae store 1: one key=value per line\ngame_init0=1\ngame_init1=1\n"
                                       "game_init2=1\ngame_init3=1\ngame_init4=1\ngame_init5=1\n");
        // No frame limit: the run ends with the game (it used to hang here). Drawn, so the picture is
        // decoded whole (a batch reads only a picture's header, and a cut one would pass there); at
        // two frames a second, so that the game of 62 s stays short under the sanitizers.
        const ProgramRun result = run("EKIMAE_ASSET_ROOT='" + assets + "' timeout 120",
                                      "--headless --seed 4 --fixed-dt 0.5 --data-dir '" + data + "' play --stage 1");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(contains(result.output, "stage=1 seed=4 score=212 ")) << result.output;
        EXPECT_TRUE(contains(result.output, "game: the result dialog cannot be shown: [RESULT] / Passengers: 212 / "))
            << result.output;
        EXPECT_TRUE(contains(fileContents(data + "/store.txt"), "\nresult10=212\n"));
        std::size_t replays = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data + "/replays")) ++replays;
        EXPECT_EQ(replays, 1u);
    }
}

TEST(HostileFilesProgramTest, AReplayFileThatCannotBeWrittenFailsTheRun) {
    TempFolder folder;
    const std::string path = folder / "no/such/folder/game.replay";
    const ProgramRun result = run("", "--headless --seed 1 --frames 30 --data-dir '" + folder.path() +
                                          "' play --stage 1 --replay-file '" + path + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(contains(result.output, "replay: cannot write \"" + path + "\": creating a temporary file"))
        << result.output;
    EXPECT_TRUE(contains(result.output, "stage=1 seed=1 ")) << "the game's line is printed all the same";
}

// Every message that quotes what the user typed escapes it: no control byte of an argument, an
// option or a file name reaches the terminal raw.
TEST(HostileFilesProgramTest, AControlByteInAnyQuotedInputIsEscaped) {
    TempFolder folder;
    const std::string hostileMap = folder.path() + "/a\x1b[2J_00.tmx";
    std::filesystem::copy_file(std::string(EKIMAE_FIXTURE_DIR) + "/maps/stop_too_close_00.tmx", hostileMap);
    const std::string esc = "\"$(printf '\\033[2J')\"";  // the shell puts ESC [ 2 J in the word
    const std::string cases[] = {
        "--headless play --stage 1" + esc,
        "--headless x" + esc,
        "--headless --x" + esc,
        "sim --stage 1" + esc,
        "sim --stage 1 --x" + esc + " 1",
        "sim --stage 1 --x" + esc,
        "--headless --script /tmp/none" + esc + " play --stage 1",
        "check-map --x" + esc,
        "check-map '" + hostileMap + "'",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const ProgramRun result = run("", arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("\\x1b[2J"), std::string::npos) << result.output;
    }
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
