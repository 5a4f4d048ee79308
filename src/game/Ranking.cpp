#include "game/Ranking.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "save/SaveParam.h"
#include "stage/StageData.h"
#include "ui/Ordinal.h"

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
                                : "[RESULT]\nPassengers: " + std::to_string(score) + "\n\n[BEST SCORES]\n";
    for (int r = 0; r < kRanks; ++r) {
        const std::string place = std::to_string(r + 1);
        const std::string best = std::to_string(entry.best[r]);
        const bool isNew = r == entry.newRank;
        if (japanese) {
            text += (isNew ? "[NEW] " : "") + place + "位: " + best + (isNew ? "人 <<<\n" : "人\n");
        } else {
            text += (isNew ? "[NEW] " : "") + englishOrdinal(r + 1) + ": " + best + (isNew ? " <<<\n" : "\n");
        }
    }
    return text + "\n_";
}

std::string localBoardText(bool japanese) {
    // The title's demo shares Shibuya's maps and results are never kept for it.
    constexpr int kDemoStage = 99;
    std::string text = japanese ? "[ベストスコア]\n" : "[BEST SCORES]\n";
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    for (const StageData::Record* r = StageData::s_stage_data; r->id != 0; ++r) {
        char map[128];
        std::snprintf(map, sizeof map, r->mapFile, 0);
        if (r->id == kDemoStage || !engine::FileUtils::getInstance()->isFileExist(map)) continue;
        text += std::string(japanese ? r->nameJapanese : r->nameEnglish) + ":";
        for (int rank = 0; rank < kRanks; ++rank) {
            saved->load(key(r->id, rank));
            text += (rank == 0 ? " " : " / ") + std::to_string(saved->get(key(r->id, rank)));
        }
        text += "\n";
    }
    return text;
}

}  // namespace Ranking
