#pragma once
// The summary beside the result dialog: the time survived, the passengers carried per train colour
// (with the colours' shape marks), the trains run per type, the most passengers that waited at
// once, a small chart of the waiting passengers over the game's time, and where the picture of the
// station at the end was saved. It stands below the dialog, over the slider.

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

struct GameTally;

class SummaryPanel : public engine::Node {
public:
    // `shot` is the saved picture's path, "" when it could not be saved.
    static SummaryPanel* create(const GameTally& tally, double seconds, const std::string& shot, bool japanese);
    bool init(const GameTally& tally, double seconds, const std::string& shot, bool japanese);

    // The summary's lines as shown, for tests and logs.
    const std::string& getText() const { return text; }
    int getChartBars() const { return chartBars; }
    // The figures along the chart's axes: "MOST 0 0 s time SECONDS s" (in Japanese "0 秒 時間 N 秒").
    const std::string& getAxisText() const { return axisText; }

private:
    engine::Label* addLine(const std::string& line, const engine::Vec2& at, float size, const engine::Color3B& colour);
    void addChart(const GameTally& tally, bool japanese);
    // Lines along the chart's bottom and left and the figures of both axes.
    void addAxes(int most, int seconds, bool japanese);
    // A row of the three train colours' figures, then `after`.
    void addFigures(const std::string& caption, const int* counts, float y, const std::string& after);

    std::string text;
    std::string axisText;
    int chartBars = 0;
};
