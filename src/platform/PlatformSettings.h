#pragma once
// Identifiers of the outside services the game talks to; one place to change them.

namespace Lib::PlatformSettings {

// The leaderboard the result dialog's ranking button opens.
inline constexpr const char* kLeaderboardId = "ekimae.leaderboard.all";
// Score boards are this prefix followed by the board number 1, 2 or 3.
inline constexpr const char* kScoreBoardPrefix = "ekimae.leaderboard.station";
// The Java activity class that the Android build calls for ads (slash-separated, as JNI wants it).
inline constexpr const char* kActivityClass = "jp/ekimae/game/AppActivity";

}  // namespace Lib::PlatformSettings
