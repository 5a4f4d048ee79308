#pragma once
// The leaderboard and the wall of other apps. Neither service exists on this platform: the calls
// return at once (a platform with a leaderboard service may forward them there).

#include <string>

namespace Lib {

class GameCenter {
public:
    static void loginGameCenter();
    // True: the request was taken (there is nothing to open here).
    static bool openRanking(std::string board);
    static void postHighScore(std::string board, int score);
};

class GameFeat {
public:
    static void showGameFeat();
};

}  // namespace Lib
