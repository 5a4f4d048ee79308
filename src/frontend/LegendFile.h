#pragma once
// The legend lists that come with the game, JSON text of the form
//   {"array": [{"rank": 0, "name": "ホームの達人", "score": 1482}, ...]}
// read into the rows of the title's legend board. Anyone can replace these files, so nothing in
// them is trusted: every element is checked before anything is taken from it, numbers are
// truncated and kept inside what a row can show, names are cleaned and cut, and every fault is
// gathered in plain words (instead of stopping at the first) so that one log line can say them all.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LegendEntry {
    int rank = 0;
    std::string name;
    int score = 0;
};

struct LegendList {
    std::vector<LegendEntry> entries;   // the elements that could be read, in file order
    std::vector<std::string> problems;  // what was wrong, in plain words; empty for a clean file
};

namespace LegendFile {

// A legend file is a few hundred bytes; a larger one is not read at all.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Longer names are cut; the board has room for about this many letters.
inline constexpr std::size_t kMaxNameCharacters = 24;

LegendList parse(std::string_view text);

// The problems as one line: "legend file NAME: first; second; third (and 2 more)".
std::string describeProblems(const std::string& file, const std::vector<std::string>& problems);

}  // namespace LegendFile
