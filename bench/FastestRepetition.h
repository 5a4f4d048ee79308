#pragma once
// The machine is shared and a neighbour can slow a whole repetition: the fastest one is the figure
// that compares across changes and across sizes. Use as ComputeStatistics("min", fastestRepetition).

#include <algorithm>
#include <vector>

inline double fastestRepetition(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}
