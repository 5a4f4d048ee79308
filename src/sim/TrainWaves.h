#pragma once
// How many passengers a stopped train lets off: waves of one passenger a spot of its track, by
// train type; while passengers of the track's mark wait there, one wave per so many of them leaves
// the station instead of changing to another track. The trains use these, and so does a player
// who weighs what a train will bring.

#include "sim/TrainManager.h"

inline constexpr int kWaitingPerExitWave = 9;
inline constexpr int kWaveLimit[TRAIN_TYPE_NUM] = {4, 3, 5, 3};
