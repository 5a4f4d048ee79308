#pragma once
// The daily station: one of the three playable stations with a seed made from the UTC date, the
// same for every player that day. The best daily score of each date is a saved value
// ("daily" + YYYYMMDD).

#include <string>

struct DailyChallenge {
    int date = 0;  // YYYYMMDD
    int stage = 0;
    unsigned seed = 0;
};

// The challenge of a date (year, month 1-12, day 1-31).
DailyChallenge dailyChallenge(int year, int month, int day);
// Today's, by the UTC date of the system clock.
DailyChallenge todaysChallenge();

std::string dailyBestKey(int date);
int dailyBest(int date);
// Keeps `score` as the date's best when it beats the stored one; true when it did.
bool keepDailyScore(int date, int score);
