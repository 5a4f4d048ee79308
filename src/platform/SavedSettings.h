#pragma once
// The player's saved language and window mode. Both are applied when the program starts; a new
// language shows from the next scene on (every scene makes its texts when it is made), the
// window mode at once.

namespace Lib {

enum class LanguageChoice { System = 0, Japanese = 1, English = 2 };
constexpr int kLanguageChoiceCount = 3;

LanguageChoice savedLanguage();
// Saves the choice and makes it the language of every text made from now on.
void chooseLanguage(LanguageChoice choice);

// Whether the platform has a window that can go full screen (not headless, not in a browser).
bool canSwitchFullScreen();
bool isFullScreen();
// Switches the window and saves the mode.
void chooseFullScreen(bool full);

// Before the first scene: the saved language (the system's one unless the player chose) and the
// saved window mode (where there is a window).
void applySavedSettings();

}  // namespace Lib
