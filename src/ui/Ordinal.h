#pragma once
// Places in English: "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st".

#include <string>

std::string englishOrdinal(int place);
