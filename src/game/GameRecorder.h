#pragma once
// Every game records itself: the game scene tells the recorder when a game starts, when each of
// its frames starts and when it ends; the recorder notes the seed the game runs on, every input
// event with its frame and the frame times, and at the end writes the replay. Games started from
// the title draw their seed from the running generator; a command that plays one game names it.

#include <cstdint>
#include <optional>
#include <string>

struct GameOutcome;

namespace GameRecorder {

enum class Destination { DataFolder, File, None };

// Where the next games' replays go: "replays/" in the data folder (the newest 100 kept), one
// given file, or nowhere (a replay being played back, say).
void setDestination(Destination destination, const std::string& file = "");
// The seed of the next game to start (once); without one the game draws its own.
void setNextSeed(std::uint64_t seed);
// The next game is the daily station of `date` (YYYYMMDD) on `seed`: its score, once the game
// has ended, is kept as that date's best if it beats it.
void setNextDaily(int date, std::uint64_t seed);

// The game scene's hooks.
void gameStarted(int stage);
void frameStarted(float dt);
void gameEnded(const GameOutcome& outcome);
// The window was closed: a game being played ends as quit, and its replay ends with the close.
void windowClosed();

// The seed of the game being played or played last.
std::uint64_t currentSeed();
// True when the replay of the game played last could not be written (the log line says why).
bool replayWriteFailed();
// The date of the daily station being played or played last, 0 when that game was no daily one.
int currentDailyDate();

}  // namespace GameRecorder

inline constexpr int kKeptReplays = 100;
// Removes the oldest "*.replay" files of `folder` beyond the newest `keep` (names sort by time).
void pruneReplays(const std::string& folder, int keep);
