#include "engine/platform/Language.h"

#include <cstdlib>

namespace engine {

namespace {

std::string& chosenCode() {
    static std::string code;
    return code;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "ja_JP.UTF-8" gives "ja". All leading letters are kept, so three-letter codes such as "fil"
// stay themselves instead of turning into another language.
std::string codeOfLocale(const std::string& locale) {
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    std::string code;
    for (const char c : locale) {
        if (!isAsciiLetter(c)) break;
        code += static_cast<char>(c | 0x20);
    }
    return code.size() >= 2 ? code : "en";
}

}  // namespace

std::string getLanguageCode() {
    if (!chosenCode().empty()) return chosenCode();
    for (const char* variable : {"EKIMAE_LANG", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return codeOfLocale(value);
    }
    return "en";
}

void setLanguageCode(const std::string& code) {
    chosenCode() = code;
}

}  // namespace engine
