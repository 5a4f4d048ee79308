#include "game/Ranking.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "save/SaveParam.h"
#include "stage/StageData.h"

namespace Ranking {

std::string key(int stage, int rank) { return "result" + std::to_string(stage) + std::to_string(rank); }

int scoreBoard(int stage) {
    if (stage == 11) return 2;
    if (stage == 37) return 3;
    return 1;
}

namespace {

// The station's results as `params` loads them with `score` put in; true when they changed (and
// are then set in the cache).
bool putIn(Lib::SaveParam& params, int stage, int score, Entry& entry) {
    entry = Entry{};
    for (int r = 0; r < kRanks; ++r) {
        params.load(key(stage, r));
        entry.best[r] = params.get(key(stage, r));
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
    if (std::equal(entry.best, entry.best + kRanks, stored)) return false;
    for (int r = 0; r < kRanks; ++r) params.set(key(stage, r), entry.best[r]);
    return true;
}

}  // namespace

Entry enter(int stage, int score) {
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    Entry entry;
    // Other games only ever raise the stored results: one that enters nowhere now enters nowhere
    // in the file either, and nothing is saved.
    if (!putIn(*saved, stage, score, entry)) return entry;
    // Read again, merged and written with the store locked: a result another game saved meanwhile
    // stays among the best three beside this one.
    entry.saved = saved->saveWith([&](Lib::SaveParam& params) { putIn(params, stage, score, entry); });
    return entry;
}

namespace {

// The score at the head of a result, and the line that closes it: a blank last line keeps the
// buttons clear of the text, and a space holds it open.
std::string resultHead(int score, bool japanese) {
    return japanese ? "[結果]\n" + std::to_string(score) + "人\n\n" : "[RESULT]\n" + std::to_string(score) + " Peoples\n\n";
}
constexpr const char* kResultEnd = "\n ";

}  // namespace

std::string resultText(int score, const Entry& entry, bool japanese) {
    std::string text = resultHead(score, japanese) + (japanese ? "[ベストスコア]\n" : "[RANKING]\n");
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
    // A new best that did not reach the disk must not look kept.
    if (entry.newRank >= 0 && !entry.saved) text += japanese ? "(保存できませんでした)\n" : "(could not be saved)\n";
    return text + kResultEnd;
}

std::string dailyResultText(int score, int best, bool japanese) {
    const bool isNew = score > best;
    const std::string shown = std::to_string(isNew ? score : best) + (japanese ? "人" : "");
    return resultHead(score, japanese) + (japanese ? "[今日の駅のベスト]\n" : "[DAILY BEST]\n") +
           (isNew ? "[NEW] " + shown + " <<<\n" : shown + "\n") + kResultEnd;
}

int best(int stage) {
    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    int most = 0;
    for (int r = 0; r < kRanks; ++r) {
        saved->load(key(stage, r));
        most = std::max(most, saved->get(key(stage, r)));
    }
    return most;
}

std::string localBoardText(bool japanese) {
    // The title's demo shares Shibuya's maps and results are never kept for it.
    constexpr int kDemoStage = 99;
    std::string text = japanese ? "[ベストスコア]\n" : "[RANKING]\n";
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
