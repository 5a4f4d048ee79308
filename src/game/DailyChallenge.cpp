/*
 * Hashes the date number into a station and a seed, so equal dates give equal challenges with
 * nothing stored, and keeps a best score per date under a key of its own.
 */
#include "game/DailyChallenge.h"

#include <ctime>

#include "save/SaveParam.h"

namespace {

constexpr int kPlayableStages[] = {1, 11, 37};

// The SplitMix64 step: dates that differ in a few low bits come out widely different.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

DailyChallenge dailyChallenge(int year, int month, int day) {
    DailyChallenge challenge;
    challenge.date = year * 10000 + month * 100 + day;
    const std::uint64_t bits = mix(static_cast<std::uint64_t>(challenge.date));
    // The upper half of the hash picks the station and the lower half becomes the seed, so neither
    // is cut from the other's bits.
    challenge.stage = kPlayableStages[(bits >> 32) % std::size(kPlayableStages)];
    challenge.seed = static_cast<unsigned>(bits);
    return challenge;
}

DailyChallenge todaysChallenge() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    return dailyChallenge(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string dailyBestKey(int date) {
    return "daily" + std::to_string(date);
}

int dailyBest(int date) {
    Lib::SaveParam* save = Lib::SaveParam::getInstance();
    save->load(dailyBestKey(date));
    return save->get(dailyBestKey(date));
}

bool keepDailyScore(int date, int score) {
    bool kept = false;
    // Compared with the file as it is now: another game may have saved a better score today.
    Lib::SaveParam::getInstance()->saveWith([&](Lib::SaveParam& save) {
        save.load(dailyBestKey(date));
        // A tie is not stored and returns false.
        if (score <= save.get(dailyBestKey(date))) return;
        save.set(dailyBestKey(date), score);
        kept = true;
    });
    return kept;
}
