#pragma once
// The three best results of every station, kept as saved values "result" + stage + rank (rank 0
// the best), and the text of the result dialog that lists them.

#include <string>

namespace Ranking {

inline constexpr int kRanks = 3;

struct Entry {
    int best[kRanks] = {};  // after the new result went in, best first
    int newRank = -1;       // where the new result went in; -1 when it did not
    bool saved = true;      // false when a change could not be written
};

// "result" + stage + rank, as in result370.
std::string key(int stage, int rank);
// The leaderboard number of a station: 2 for Nakano, 3 for the playable Shibuya, 1 otherwise.
int scoreBoard(int stage);
// Loads the station's three results as the store holds them now (locked against the game's other
// processes), puts `score` in (a tie stays below the stored result, the old third drops out) and
// saves them when anything changed. Stored results out of order are put in
// order first, so none of the best three is lost; a negative stored result counts as below any
// real score.
Entry enter(int stage, int score);
// The station's best kept result: the largest of its three, 0 when none is kept.
int best(int stage);
// The result dialog's text: the score, then the three results, the new one marked (and said to be
// unsaved when it could not be written).
std::string resultText(int score, const Entry& entry, bool japanese);
// The same for a daily station, whose results stay out of the station's ranking: the score, then
// the date's best (`best`, stored before this game), marked when the score beats it.
std::string dailyResultText(int score, int best, bool japanese);

// The player's own board: the best three of every station that can be played (whose maps are
// there), one line each, loaded from the saved results.
std::string localBoardText(bool japanese);

}  // namespace Ranking
