/*
 * Checks how the language code is chosen from the environment and how an explicit setting
 * overrides it. The variables are tried in the order EKIMAE_LANG, LC_ALL, LC_MESSAGES, LANG, and
 * the first one that is neither unset nor empty decides. Its leading letters, in lower case, are
 * the code; C, POSIX and values that hold no usable code give en.
 */
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace {

TEST(Language, DeviceCodeFromTheEnvironment) {
    // LC_ALL set to C settles on en even with ja_JP in LANG: the search does not go on to the next
    // variable.
    const struct {
        const char* ekimaeLang;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},       {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "ja_JP.UTF-8", "de_DE", "ja"}, {nullptr, "FR_fr", "ja_JP.UTF-8", "de_DE", "fr"},
        {"ja", "fr_FR", nullptr, nullptr, "ja"},          {"", "", "", "ja_JP", "ja"},  // empty means unset
        {nullptr, "C", nullptr, "ja_JP", "en"},           {nullptr, "C.UTF-8", nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},       {nullptr, nullptr, nullptr, "fil_PH", "fil"},
        {nullptr, nullptr, nullptr, "x", "en"},           {nullptr, nullptr, nullptr, "1234", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.ekimaeLang ? c.ekimaeLang : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
                     << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-"));
        ScopedEnv ekimae("EKIMAE_LANG", c.ekimaeLang);
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(engine::getLanguageCode(), c.expected);
    }
}

TEST(Language, SettingOverridesTheDeviceUntilCleared) {
    ScopedEnv ekimae("EKIMAE_LANG", "ja");
    engine::setLanguageCode("en");
    EXPECT_EQ(engine::getLanguageCode(), "en");
    // Ends with the override cleared, which also keeps it from reaching later tests.
    engine::setLanguageCode("");
    EXPECT_EQ(engine::getLanguageCode(), "ja");
}

}  // namespace
