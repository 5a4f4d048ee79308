#pragma once
// The player's control of the mix of arriving trains: a bar 560 points long cut by three trim
// handles into four segments, the shares in percent of train types 0, 1 and 2 and, right of the
// last handle, the share of no train. The train manager reads the sum of the three shares (how
// fast the next-train gauges fill) and draws the type of each next train from them.
//
// Each segment of a train type carries the type's shape mark in its middle, as the handles and
// the train fronts do, so the shares read without colour.
//
// Handles report their drag steps; once a frame the slider settles them in the direction of the
// highest-numbered handle that moved, pushing neighbours ahead so that no two come closer than
// 64 points and none leaves the bar.

#include "engine/scene/Node.h"

class SliderTlimObject;

namespace engine {
class Sprite;
}

class Slider : public engine::Node {
public:
    static constexpr int kHandleCount = 3;
    static constexpr float kLength = 560.0f;
    static constexpr float kMinimumGap = 64.0f;
    // Train type drawn when the draw falls into the share of no train.
    static constexpr int kNoTrain = 4;

    static Slider* create();
    ~Slider() override;
    bool init() override;

    // Stores the rate and places handle `index` where the rates up to it add up to.
    void set(int index, float rate);
    // The per-frame settling of handles, fill bars, rates and labels.
    void onUpdate();
    // A train type drawn by the shares: 0, 1, 2, or kNoTrain.
    int lot() const;
    // The sum of the three shares, in percent.
    float allLots() const;

    float getRate(int index) const { return rates[index]; }
    SliderTlimObject* getHandle(int index) const { return handles[index]; }
    engine::Sprite* getBar() const { return bar; }
    engine::Sprite* getFillBar(int index) const { return fills[index]; }
    engine::Sprite* getSegmentMark(int index) const { return marks[index]; }

private:
    void settleRight();
    void settleLeft();
    void placeHandle(int index, float x);
    void showRate(int index, float previousX);

    engine::Sprite* bar = nullptr;                        // child
    engine::Sprite* fills[kHandleCount] = {};             // children of the bar
    engine::Sprite* marks[kHandleCount] = {};             // children of the bar, none without a picture
    SliderTlimObject* handles[kHandleCount] = {};         // owned; their sprites are children of the bar
    float rates[kHandleCount] = {};
};
