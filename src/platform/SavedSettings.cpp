#include "platform/SavedSettings.h"

#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "save/SaveParam.h"

namespace Lib {

namespace {
const char* const kLanguageKey = "language";
const char* const kFullScreenKey = "window_full_screen";

const char* codeOf(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Japanese: return "ja";
        case LanguageChoice::English: return "en";
        case LanguageChoice::System: break;
    }
    return "";  // the device's own
}
}  // namespace

LanguageChoice savedLanguage() {
    const int saved = SaveParam::getInstance()->get(kLanguageKey);
    return saved > 0 && saved < kLanguageChoiceCount ? static_cast<LanguageChoice>(saved) : LanguageChoice::System;
}

void chooseLanguage(LanguageChoice choice) {
    SaveParam::getInstance()->set(kLanguageKey, static_cast<int>(choice));
    SaveParam::getInstance()->save();  // a failed write has logged its line; the choice holds for now
    engine::setLanguageCode(codeOf(choice));
}

bool canSwitchFullScreen() { return engine::Director::getInstance()->hasFullScreenSwitch(); }

bool isFullScreen() { return engine::Director::getInstance()->isFullScreen(); }

void chooseFullScreen(bool full) {
    engine::Director::getInstance()->setFullScreen(full);
    SaveParam::getInstance()->set(kFullScreenKey, full ? 1 : 0);
    SaveParam::getInstance()->save();
}

void applySavedSettings() {
    SaveParam::getInstance()->load(kLanguageKey);
    SaveParam::getInstance()->load(kFullScreenKey);
    // The system's language is left as it is, so that a language set for the run (tests) holds.
    if (savedLanguage() != LanguageChoice::System) engine::setLanguageCode(codeOf(savedLanguage()));
    if (SaveParam::getInstance()->get(kFullScreenKey) == 1) engine::Director::getInstance()->setFullScreen(true);
}

}  // namespace Lib
