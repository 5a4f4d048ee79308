#include "game/Ranking.h"

#include <algorithm>
#include <functional>

#include "save/SaveParam.h"

namespace Ranking {

std::string key(int stage, int rank) { return "result" + std::to_string(stage) + std::to_string(rank); }

int scoreBoard(int stage) {
    if (stage == 11) return 2;
    if (stage == 37) return 3;
    return 1;
}

Entry enter(int stage, int score) {
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    Entry entry;
    for (int r = 0; r < kRanks; ++r) {
        saved->load(key(stage, r));
        entry.best[r] = saved->get(key(stage, r));
    }
    int stored[kRanks];
    std::copy(entry.best, entry.best + kRanks, stored);
    std::stable_sort(entry.best, entry.best + kRanks, std::greater<int>());

    for (int r = 0; r < kRanks; ++r) {
        if (score > entry.best[r]) {
            entry.newRank = r;
            break;
        }
    }
    if (entry.newRank >= 0) {
        for (int r = kRanks - 1; r > entry.newRank; --r) entry.best[r] = entry.best[r - 1];
        entry.best[entry.newRank] = score;
    }
    if (!std::equal(entry.best, entry.best + kRanks, stored)) {
        for (int r = 0; r < kRanks; ++r) saved->set(key(stage, r), entry.best[r]);
        saved->save();
    }
    return entry;
}

std::string resultText(int score, const Entry& entry, bool japanese) {
    std::string text = japanese ? "[結果]\n" + std::to_string(score) + "人\n\n[ベストスコア]\n"
                                : "[RESULT]\n" + std::to_string(score) + " Peoples\n\n[RANKING]\n";
    for (int r = 0; r < kRanks; ++r) {
        const std::string place = std::to_string(r + 1);
        const std::string best = std::to_string(entry.best[r]);
        const bool isNew = r == entry.newRank;
        if (japanese) {
            text += (isNew ? "[NEW] " : "") + place + "位: " + best + (isNew ? "人 <<<\n" : "人\n");
        } else {
            text += (isNew ? "[NEW] Rank" : "Rank") + place + ": " + best + (isNew ? " <<<\n" : "\n");
        }
    }
    return text + "\n_";
}

}  // namespace Ranking
