/*
 * Feeds word lists straight to the command line parsers and compares the options or the error text
 * that come back; no program is started. The general parser splits the words into options, a
 * command and that command's arguments, and the station viewer's parser then checks such arguments
 * on its own. Usage text and the lookup of subcommands are covered at the end. Only the station
 * viewer test changes shared state, the asset root and search paths, and it resets both.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Subcommands.h"
#include "engine/platform/FileUtils.h"
#include "viewers/StationViewerScene.h"

namespace {

TEST(CommandLineTest, ReadsEveryOptionInEitherForm) {
    // Mixes "--name value" with "--name=value". The first word that is neither an option nor an
    // option's value, "view", becomes the command, and the words after it become its arguments.
    const CommandLineResult r = parseCommandLine({"--lang", "ja", "--data-dir=/tmp/saves", "--fullscreen", "--seed", "42",
                                                  "--headless", "--frames=120", "--fixed-dt", "0.5", "--screenshot",
                                                  "out.png", "--script=game.txt", "view", "a.tmx", "b.tmx"});
    ASSERT_TRUE(r.ok) << r.error;
    const CommandLineOptions& o = r.options;
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.dataFolder, "/tmp/saves");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.5f);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.script, "game.txt");
    EXPECT_EQ(o.command, "view");
    EXPECT_EQ(o.arguments, (std::vector<std::string>{"a.tmx", "b.tmx"}));
}

TEST(CommandLineTest, DefaultsAndTheShortHelp) {
    const CommandLineResult none = parseCommandLine({});
    ASSERT_TRUE(none.ok);
    // An absent seed is kept apart from any number, 0 included, while an absent frame limit is
    // marked by -1, which cannot clash with a given one because the smallest accepted count is
    // above 0.
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_TRUE(none.options.command.empty());
    EXPECT_TRUE(none.options.language.empty());

    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    // The wording is fixed: --windowed is named first although --fullscreen was typed first. The
    // opposite order is among the bad options below.
    EXPECT_EQ(parseCommandLine({"--fullscreen", "--windowed"}).error, "--windowed and --fullscreen cannot go together");
    // After "--" a word that looks like an option is an argument.
    const CommandLineResult dashed = parseCommandLine({"view", "--", "--odd-name.tmx"});
    ASSERT_TRUE(dashed.ok);
    EXPECT_EQ(dashed.options.arguments, std::vector<std::string>{"--odd-name.tmx"});
}

TEST(CommandLineTest, BadOptionsGiveOneLineErrors) {
    // Beside unknown names and missing values this holds the edges: 4294967296 is 2^32, one more
    // than 32 bits can hold; "12x" starts as a number but does not end as one; "nan" reads as a
    // float yet is no usable step; 0.0009 is above 0 but still too small. A flag takes no value,
    // and an option may be given only once, even when the two uses differ in form, as with
    // --frames=3 and --frames 4.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--lang", "fr"},      {"--lang"},           {"--seed", "-1"},
        {"--seed", "12x"},     {"--seed", "4294967296"}, {"--frames", "0"}, {"--frames", "ten"},
        {"--fixed-dt", "0"},   {"--fixed-dt", "abc"}, {"--fixed-dt", "nan"}, {"--fixed-dt", "1e-30"},
        {"--fixed-dt", "0.0009"}, {"--screenshot"},
        {"--data-dir="},       {"--headless=yes"},    {"--windowed", "--fullscreen"},
        {"--script"},          {"--script="},
        {"--seed", "1", "--seed", "2"}, {"--frames=3", "--frames", "4"}, {"--headless", "--headless"},
    };
    for (const auto& arguments : bad) {
        const CommandLineResult r = parseCommandLine(arguments);
        EXPECT_FALSE(r.ok) << arguments[0];
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// The station viewer's arguments, checked before any window opens; which stages have maps is
// read from the built assets.
TEST(CommandLineTest, TheStationViewerSaysWhatIsWrongWithItsArguments) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(EKIMAE_ASSET_DIR);
    // Pairs the words with the exact message expected. Stage 4321 is unknown, while stage 2 is
    // known but has no maps, and the two get different answers. The lists of stages and floors in
    // the messages follow the built assets, so adding maps there can change the expected text.
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {{"--stage", "1"}, ""},
        {{"--stage", "1", "--floor", "1", "--title"}, ""},
        {{"--floor", "0", "--stage", "99"}, ""},
        {{"--stage", "abc"}, "--stage takes a stage id, a number"},
        {{"--stage"}, "--stage takes a stage id, a number"},
        {{"--stage", "1", "--floor", "9"}, "stage 1 has floors 0 to 1"},
        {{"--stage", "1", "--floor", "-1"}, "--floor takes a floor number, 0 or more"},
        {{"--title"}, "--title goes with --stage"},
        {{"--floor", "1"}, "--floor goes with --stage"},
        {{"--stage", "4321"}, "there is no stage 4321"},
        {{"--stage", "2"}, "stage 2 has no maps; stages with maps: 1, 11, 37, 99"},
        {{"--stage", "1", "extra"}, "view takes --stage ID [--floor N] [--title] [--crowd N]; \"extra\" is not understood"},
        {{"--crowd", "10"}, "--crowd goes with --stage"},
        {{"--stage", "1", "--crowd", "many"}, "--crowd N takes a number of passengers, 0 or more"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that no value carries over from the one before.
        StationViewerScene::Options options;
        EXPECT_EQ(parseStationViewerArguments(c.arguments, options), c.problem) << c.arguments[0];
    }
    // A lone --title counts as a station viewer call although the parser above refuses it; two map
    // files do not.
    EXPECT_TRUE(isStationViewerCall({"--title"}));
    EXPECT_FALSE(isStationViewerCall({"a.tmx", "b.tmx"}));
    // The file utilities are shared by the whole process, so later tests must not inherit this
    // asset root.
    files->setSearchPaths({});
    files->setAssetRoot(engine::FileUtils::defaultAssetRoot());
}

TEST(CommandLineTest, EveryUsageLineKeepsASpaceBeforeItsSummary) {
    const std::string help = commandLineUsage() + subcommandUsage();
    // A short head is padded with spaces up to the summary's column.
    EXPECT_EQ(usageLine("F11", "switch"), "  F11                 switch\n");
    // A head too long for the column puts its summary on the next line.
    EXPECT_EQ(usageLine("a-very-long-head-of-twenty", "x"), "  a-very-long-head-of-twenty\n                      x\n");
    // Looks in the joined text, so a control may be described in either of the two usage parts.
    for (const char* control : {"drag", "right/middle drag", "wheel", "PgUp/PgDn", "F11", "Escape"}) {
        EXPECT_NE(help.find(control), std::string::npos) << control;
    }
}

TEST(CommandLineTest, SubcommandsAreFoundByName) {
    ASSERT_NE(findSubcommand(""), nullptr);
    ASSERT_NE(findSubcommand("view"), nullptr);
    // One letter short of "view": the lookup gives null, not the nearest name.
    EXPECT_EQ(findSubcommand("vew"), nullptr);
    EXPECT_NE(subcommandUsage().find("view FILE.tmx"), std::string::npos);
}

}  // namespace
