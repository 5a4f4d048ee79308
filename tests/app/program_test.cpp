// The game program as a user runs it: exit codes and a headless screenshot of the map viewer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/cache/ImageLoader.h"
#include "support/TempFolder.h"

namespace {

// Runs the built program through the shell and judges it by its exit code, its printed text and
// the picture it writes. run() throws the output away and keeps the code, while runCapturing()
// keeps both for the tests that look into the text. Either gives -1 when the shell did not exit
// normally, a value no test expects. Arguments reach the shell as they stand, so callers put the
// single quotes round paths themselves.
int run(const std::string& arguments) {
    const std::string command = std::string("'") + EKIMAE_PROGRAM + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, ExitCodesTellHowItWent) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--version"), 0);
    // 2 answers a command line that is refused, 1 a well-formed one whose work fails, such as the
    // missing map below.
    EXPECT_EQ(run("--frames 0"), 2);
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(run("no-such-command"), 2);
    EXPECT_EQ(run("view"), 2);
    EXPECT_EQ(run("--headless --frames 2 view /no/such/map.tmx"), 1);
    EXPECT_EQ(run("--headless --frames 2 --lang ja --seed 7"), 0);  // the title
    EXPECT_EQ(run("--headless --frames 2 ui-gallery --lang en --dialog choice"), 0);
    EXPECT_EQ(run("ui-gallery --dialog maybe"), 2);
}

// What the program printed and its exit code.
std::pair<std::string, int> runCapturing(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"", -1};
    // fgets stops at a newline or after 511 characters, so a longer line comes in pieces that the
    // appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ProgramTest, EverySubcommandAnswersHelpWithItsOwnUsage) {
    for (const char* command : {"play", "replay", "view", "ui-gallery", "sim", "check-map"}) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(command) + " " + help);
            const auto [output, code] = runCapturing("'" + std::string(EKIMAE_PROGRAM) + "' " + command + " " + help);
            EXPECT_EQ(code, 0);
            // The first letter is left out so that both "Usage" and "usage" match.
            EXPECT_NE(output.find(std::string("sage: ekimae ")), std::string::npos) << output;
            EXPECT_NE(output.find(std::string(" ") + command + " "), std::string::npos) << output;
        }
    }
}

TEST(ProgramTest, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
    TempFolder folder;
    // With the three variables gone the program finds no display even on a desktop. If it ran on
    // unseen, timeout would end it after 20 seconds with 124, which fails the check for 1.
    const auto [output, code] = runCapturing("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" +
                                             std::string(EKIMAE_PROGRAM) + "' --data-dir '" + folder.path() + "'");
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("cannot open a window: no display (use --headless for off-screen runs)\n"), std::string::npos)
        << output;
}

TEST(ProgramTest, TheViewerWritesAScreenshotOfTheMap) {
    TempFolder folder;
    const std::string shot = folder.path() + "/out.png";
    const std::string map = std::string(EKIMAE_FIXTURE_DIR) + "/iso/iso_3x3.tmx";
    ASSERT_EQ(run("--headless --frames 120 --screenshot '" + shot + "' view '" + map + "'"), 0);
    std::string problem;
    const auto image = engine::decodeImageFile(shot, problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 1136);
    // The middle cell of the map (yellow) is in the middle of the picture, the backdrop around it.
    const auto at = [&](int x, int y) { return &image->rgba[static_cast<size_t>((y * image->width + x) * 4)]; };
    // Pixels lie row by row, four bytes each. (320, 568) is half of 640 by 1136, so its red byte
    // is at (568 * 640 + 320) * 4 = 1455360.
    EXPECT_EQ(at(320, 568)[0], 255);
    EXPECT_EQ(at(320, 568)[1], 255);
    EXPECT_EQ(at(320, 568)[2], 0);
    EXPECT_EQ(at(20, 20)[0], 219);
}

}  // namespace
