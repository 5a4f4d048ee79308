/*
 * Picks the suffix from the last digit, except where the last two digits are 11 to 13.
 */
#include "ui/Ordinal.h"

std::string englishOrdinal(int place) {
    const int lastTwo = place % 100;
    const char* suffix = "th";
    // 112 leaves 12 and keeps "th", while 122 leaves 22 and goes on to "nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(place) + suffix;
}
