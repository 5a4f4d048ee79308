/*
 * Does nothing for login, scores and the app wall; openRanking just returns true.
 */
#include "platform/GameCenter.h"

namespace Lib {

void GameCenter::loginGameCenter() {}

bool GameCenter::openRanking(std::string) { return true; }

void GameCenter::postHighScore(std::string, int) {}

void GameFeat::showGameFeat() {}

}  // namespace Lib
