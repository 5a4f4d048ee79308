/*
 * Lays out a fixed panel from a finished game's tally, once, while init runs; nothing here
 * refreshes it later. init works downwards through the time, the two rows of figures per colour,
 * the most waiting and the picture's path, then hands the samples to addChart, which has addAxes
 * draw its scale before any bars. What is drawn is also gathered as plain text: lines and rows go
 * into one string, the axis figures into another, each in the order of the calls. addFigures
 * depends on that order, because it rewrites the entry addLine has just appended.
 */
#include "game/SummaryPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "stage/GameTally.h"
#include "ui/GameFont.h"

namespace {
const engine::Size kPanel{624.0f, 196.0f};
const engine::Vec2 kPanelOrigin{8.0f, 6.0f};
constexpr float kLineSize = 22.0f;
constexpr float kPathSize = 15.0f;
constexpr float kLeft = 14.0f;
constexpr float kLineHeight = 31.0f;
// The chart on the right of the panel, with room on its left and below it for its axes' figures.
const engine::Vec2 kChartOrigin{420.0f, 68.0f};
// The right edge falls at 420 + 190 = 610, which leaves the same 14 units to the panel's edge as
// kLeft does on the other side.
const engine::Size kChartSize{190.0f, 84.0f};
constexpr int kMostBars = 54;
constexpr float kAxisSize = 14.0f;
constexpr float kAxisGap = 4.0f;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color4B kAxisLine{255, 255, 255, 200};
// After the caption, each train colour's figure beside the slider's shape mark for it, a space
// apart, the whole row shrunk when its figures would run into the chart.
constexpr float kFiguresLeft = 118.0f;
// Stops 40 units short of the chart's origin, because the figures of the upright axis are set
// right-aligned in that gap.
constexpr float kFiguresRight = 380.0f;
constexpr float kFigureWidth = 62.0f;
constexpr float kMarkToFigure = 12.0f;
constexpr float kFigureSpace = 12.0f;
constexpr float kMarkScale = 1.4f;
}  // namespace

SummaryPanel* SummaryPanel::create(const GameTally& tally, double seconds, const std::string& shot, bool japanese) {
    return engine::createObject<SummaryPanel>(tally, seconds, shot, japanese);
}

// Appends to the text as well as to the panel, so the order of calls is the order of the text's
// lines. The label is returned for further settings, such as the wrap width of the path.
engine::Label* SummaryPanel::addLine(const std::string& line, const engine::Vec2& at, float size,
                                     const engine::Color3B& colour) {
    engine::Label* label = engine::Label::create(line, kGameFont, size);
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(at);
    label->setColor(colour);
    addChild(label);
    text += line + "\n";
    return label;
}

bool SummaryPanel::init(const GameTally& tally, double seconds, const std::string& shot, bool japanese) {
    if (!Node::init()) return false;
    setPosition(kPanelOrigin);
    addChild(engine::LayerColor::create({20, 30, 60, 235}, kPanel.width, kPanel.height));
    char time[64];
    std::snprintf(time, sizeof time, japanese ? "時間 %.1f 秒" : "Time %.1f s", seconds);
    // With a panel height of 196 the baselines come to 159, 128, 97 and 66, which leaves the
    // bottom of the panel to the path at 6.
    float y = kPanel.height - kLineHeight - 6.0f;
    addLine(time, {kLeft, y}, kLineSize, kWhite);
    y -= kLineHeight;
    // Passengers who left through a gate took no train; they count in the score too.
    addFigures(japanese ? "乗客" : "Carried", tally.carried, y,
               std::string(japanese ? "改札 " : "gates ") + std::to_string(tally.carried[3]));
    y -= kLineHeight;
    addFigures(japanese ? "電車" : "Trains", tally.trainsRun, y, "");
    y -= kLineHeight;
    addLine((japanese ? "最大待ち " : "Most waiting ") + std::to_string(tally.mostWaiting), {kLeft, y}, kLineSize,
            kWhite);
    const std::string where = shot.empty() ? (japanese ? "画像は保存できませんでした" : "The picture could not be saved")
                                           : shot;
    // A long path wraps onto a second line, upwards.
    addLine(where, {kLeft, 6.0f}, kPathSize, {200, 210, 230})->setDimensions(kPanel.width - 2 * kLeft, 0.0f);
    addChart(tally, japanese);
    return true;
}

// Reads counts[0] to counts[2], so the array needs at least three entries. The figures hang under
// a node of their own, apart from the caption, so that one scale can shrink marks and figures
// together while the caption keeps its size.
void SummaryPanel::addFigures(const std::string& caption, const int* counts, float y, const std::string& after) {
    addLine(caption, {kLeft, y}, kLineSize, kWhite);
    engine::Node* row = engine::Node::create();
    row->setPosition({kFiguresLeft, y});
    addChild(row);
    float x = 0.0f;
    std::string line = caption;
    // Places a figure at x and moves x on, by at least minWidth. Short figures therefore keep a
    // fixed pitch and stand in columns across the two rows, while a long one pushes the rest to
    // the right instead of running into them.
    auto addFigure = [&](const std::string& figure, float minWidth) {
        engine::Label* label = engine::Label::create(figure, kGameFont, kLineSize);
        label->setAnchorPoint({0.0f, 0.0f});
        label->setPosition({x, 0.0f});
        row->addChild(label);
        x += std::max(minWidth, label->getContentSize().width + kFigureSpace);
    };
    for (int colour = 0; colour < 3; ++colour) {
        // A mark whose picture cannot be loaded is left out, but x still moves on by its width, so
        // the figures stay in their columns.
        if (engine::Sprite* mark = engine::Sprite::create("bar_mark" + std::to_string(colour) + ".png")) {
            mark->setScale(kMarkScale);
            mark->setPosition({x, kLineSize / 2.0f + 2.0f});
            row->addChild(mark);
        }
        x += kMarkToFigure;
        addFigure(std::to_string(counts[colour]), kFigureWidth - kMarkToFigure);
        line += " " + std::to_string(counts[colour]);
    }
    if (!after.empty()) {
        addFigure(after, 0.0f);
        line += " " + after;
    }
    const float room = kFiguresRight - kFiguresLeft;
    // The last figure's trailing space does not count towards the width. With x at 300 the row
    // measures 288 against a room of 262, so it is scaled to about 0.91.
    if (x - kFigureSpace > room) row->setScale(room / (x - kFigureSpace));
    // The caption's line in the text stands for the whole row.
    text.replace(text.rfind(caption + "\n"), caption.size(), line);
}

void SummaryPanel::addChart(const GameTally& tally, bool japanese) {
    const std::vector<int>& samples = tally.waitingSamples;
    engine::Label* caption = engine::Label::create(japanese ? "待ち人数の推移" : "Waiting over time", kGameFont, 16.0f);
    caption->setAnchorPoint({0.0f, 0.0f});
    caption->setPosition({kChartOrigin.x, kChartOrigin.y + kChartSize.height + 4.0f});
    addChild(caption);
    engine::LayerColor* ground = engine::LayerColor::create({255, 255, 255, 40}, kChartSize.width, kChartSize.height);
    ground->setPosition(kChartOrigin);
    addChild(ground);
    // At least 1, because the bar heights are divided by it and a game in which nobody waited has
    // only zeros. Without samples there is no largest element to read, so 0 is used, and the
    // return below comes before any division.
    const int top = samples.empty() ? 0 : std::max(1, *std::max_element(samples.begin(), samples.end()));
    // The waiting upwards from 0 to the most (the caption names it), the game's time across; a
    // sample a second.
    addAxes(top, static_cast<int>(samples.size()) - 1, japanese);
    if (samples.empty()) return;
    // Each bar is the most that waited in its stretch of the game.
    chartBars = std::min<int>(kMostBars, static_cast<int>(samples.size()));
    // At the full 54 bars each gets about 3.5 units, one of which is left as the gap to the next
    // bar.
    const float width = kChartSize.width / static_cast<float>(chartBars);
    for (int bar = 0; bar < chartBars; ++bar) {
        // Multiplying before dividing spreads the samples over the bars without gaps or overlaps.
        // With 100 samples and 54 bars, bar 0 takes sample 0, bar 1 samples 1 and 2, and the last
        // bar samples 98 and 99. The lower bound of from + 1 keeps the range given to max_element
        // from being empty.
        const size_t from = samples.size() * static_cast<size_t>(bar) / static_cast<size_t>(chartBars);
        const size_t to = std::max(from + 1, samples.size() * static_cast<size_t>(bar + 1) / static_cast<size_t>(chartBars));
        const int most = *std::max_element(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                           samples.begin() + static_cast<std::ptrdiff_t>(to));
        const float height = kChartSize.height * static_cast<float>(most) / static_cast<float>(top);
        // A stretch in which nobody waited gets no column, though it still counts in chartBars and
        // keeps its place across the chart.
        if (height <= 0.0f) continue;
        engine::LayerColor* column =
            engine::LayerColor::create({255, 120, 90, 255}, std::max(1.0f, width - 1.0f), height);
        column->setPosition({kChartOrigin.x + width * static_cast<float>(bar), kChartOrigin.y});
        addChild(column);
    }
}

void SummaryPanel::addAxes(int most, int seconds, bool japanese) {
    // The first pair is the line along the bottom, the second the one up the left side. Both start
    // one unit left of and below the chart's origin, so they meet in the corner and lie outside
    // the area of the bars.
    for (const auto& [width, height] : {std::pair{kChartSize.width, 1.0f}, std::pair{1.0f, kChartSize.height}}) {
        engine::LayerColor* line = engine::LayerColor::create(kAxisLine, width, height);
        line->setPosition({kChartOrigin.x - 1.0f, kChartOrigin.y - 1.0f});
        addChild(line);
    }
    // The anchor decides which way the words extend from the point: x = 1 ends them there, and y =
    // 1 hangs them below it. The words also join axisText, so these calls must keep their order
    // for that string to read as documented.
    auto figure = [this](const std::string& words, const engine::Vec2& at, const engine::Vec2& anchor) {
        engine::Label* label = engine::Label::create(words, kGameFont, kAxisSize);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        label->setColor(kWhite);
        addChild(label);
        axisText += (axisText.empty() ? "" : " ") + words;
    };
    const float left = kChartOrigin.x - kAxisGap;
    const float below = kChartOrigin.y - kAxisGap;
    figure(std::to_string(most), {left, kChartOrigin.y + kChartSize.height}, {1.0f, 1.0f});
    figure("0", {left, kChartOrigin.y}, {1.0f, 0.0f});
    figure(japanese ? "0 秒" : "0 s", {kChartOrigin.x, below}, {0.0f, 1.0f});
    figure(japanese ? "時間" : "time", {kChartOrigin.x + kChartSize.width / 2.0f, below}, {0.5f, 1.0f});
    // An empty game passes -1 seconds, which is shown as 0. The label ends at the chart's right
    // edge instead of being centred on it, so a long time grows inwards.
    figure(std::to_string(std::max(0, seconds)) + (japanese ? " 秒" : " s"), {kChartOrigin.x + kChartSize.width, below},
           {1.0f, 1.0f});
}
