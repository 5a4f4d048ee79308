#pragma once
// The device language: a lower-case ISO 639 code such as "ja" or "en".

#include <string>

namespace engine {

// The code set with setLanguageCode, else from $EKIMAE_LANG, else from the locale (LC_ALL,
// LC_MESSAGES, LANG, the first one set); "C" and "POSIX" and an unset locale give "en".
std::string getLanguageCode();
// Overrides the device language (tests, a debug menu); "" returns to the device's own.
void setLanguageCode(const std::string& code);

}  // namespace engine
