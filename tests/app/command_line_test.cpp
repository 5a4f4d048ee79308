#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Subcommands.h"

namespace {

TEST(CommandLineTest, ReadsEveryOptionInEitherForm) {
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

TEST(CommandLineTest, DefaultsAndTheLastWindowChoiceWin) {
    const CommandLineResult none = parseCommandLine({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_TRUE(none.options.command.empty());
    EXPECT_TRUE(none.options.language.empty());

    EXPECT_FALSE(parseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
    // After "--" a word that looks like an option is an argument.
    const CommandLineResult dashed = parseCommandLine({"view", "--", "--odd-name.tmx"});
    ASSERT_TRUE(dashed.ok);
    EXPECT_EQ(dashed.options.arguments, std::vector<std::string>{"--odd-name.tmx"});
}

TEST(CommandLineTest, BadOptionsGiveOneLineErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--lang", "fr"},      {"--lang"},           {"--seed", "-1"},
        {"--seed", "12x"},     {"--seed", "4294967296"}, {"--frames", "0"}, {"--frames", "ten"},
        {"--fixed-dt", "0"},   {"--fixed-dt", "abc"}, {"--fixed-dt", "nan"}, {"--screenshot"},
        {"--data-dir="},       {"--headless=yes"},  {"--script"},
        {"--script="},
    };
    for (const auto& arguments : bad) {
        const CommandLineResult r = parseCommandLine(arguments);
        EXPECT_FALSE(r.ok) << arguments[0];
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, SubcommandsAreFoundByName) {
    ASSERT_NE(findSubcommand(""), nullptr);
    ASSERT_NE(findSubcommand("view"), nullptr);
    EXPECT_EQ(findSubcommand("vew"), nullptr);
    EXPECT_NE(subcommandUsage().find("view FILE.tmx"), std::string::npos);
}

}  // namespace
