#pragma once
// Every choice between Japanese and English text or pictures asks this: Japanese when the device
// language is "ja", English for every other language.

#include "engine/platform/Language.h"

namespace Lib {

inline bool isJapaneseDevice() { return engine::getLanguageCode() == "ja"; }

}  // namespace Lib
