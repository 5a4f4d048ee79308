/*
 * Turns the positions of three handles on a bar into the shares of the train types, and draws
 * types from those shares. Handles move their own sprites and leave a step in `move`; the
 * scheduled update consumes the steps, restores the spacing and derives the rates anew from the
 * positions. After a settling the positions are therefore the truth, and rates, fills, marks and
 * labels follow from them.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Sprite.h"
#include "math/CMath_ios.h"
#include "ui/SliderTlimObject.h"

namespace {
constexpr float kStartRate = 33.3f;
// Where the fill bars start on the bar picture, and the height of their middle.
constexpr float kFillLeft = 2;
constexpr float kFillMiddle = 10;
// The rightmost place of a handle leaves room for the handles to its right.
float highest(int index) { return Slider::kLength - Slider::kMinimumGap * static_cast<float>(Slider::kHandleCount - 1 - index); }
}  // namespace

Slider* Slider::create() { return engine::createObject<Slider>(); }

// The handles are not nodes of the tree, so removing the bar's children would not free them.
Slider::~Slider() {
    for (SliderTlimObject* handle : handles) delete handle;
}

bool Slider::init() {
    bar = engine::Sprite::create("bar.png");
    if (!bar) return false;
    bar->setAnchorPoint({0, 0.5f});
    addChild(bar, 0);
    for (int i = 0; i < kHandleCount; ++i) {
        fills[i] = engine::Sprite::create("bar" + std::to_string(i) + ".png");
        if (!fills[i]) return false;
        fills[i]->setAnchorPoint({0, 0.5f});
        fills[i]->setPosition(kFillLeft, kFillMiddle);
        // Every fill starts at the bar's left end and reaches to its own handle, so the
        // lower-numbered ones must lie on top for each to show just its segment.
        bar->addChild(fills[i], 10 - i);  // fill 0 on top
        // The marks are an aid, not a part of the control: the slider works without them.
        if ((marks[i] = engine::Sprite::create("bar_mark" + std::to_string(i) + ".png"))) bar->addChild(marks[i], 15);
    }
    for (int i = 0; i < kHandleCount; ++i) {
        handles[i] = SliderTlimObject::create(i);
        if (!handles[i]) return false;
        handles[i]->setAnchorPoint(Vector2(0.5f, 0.4f));
        // Handles lie above the marks at 15 and the fills, handle 0 foremost.
        bar->addChild(handles[i]->getSprite(), 20 - i);
        set(i, kStartRate);
    }
    schedule([this](float) { onUpdate(); }, "slider");
    return true;
}

// Needs the rates of the lower handles to be set already, so call it in ascending order. It places
// the handle without checking the gaps; the step it records makes the next update do that.
void Slider::set(int index, float rate) {
    rates[index] = rate;
    int sum = 0;
    // The sum is cut to a whole number after each addition: three rates of 33.3 give 33, 66 and
    // 99, hence x of 184.8, 369.6 and 554.4.
    for (int k = 0; k <= index; ++k) sum = static_cast<int>(static_cast<float>(sum) + rates[k]);
    const float x = static_cast<float>(sum) * kLength / 100.0f;
    SliderTlimObject* handle = handles[index];
    handle->move = x - handle->getPosition().x;
    handle->getSprite()->setPosition(x, 0);
}

void Slider::onUpdate() {
    bool moved = false;
    bool right = true;
    for (SliderTlimObject* handle : handles) {
        // Later handles overwrite the direction, so the highest-numbered one that moved decides
        // it.
        if (handle->move > 0) right = true;
        if (handle->move < 0) right = false;
        moved = moved || handle->move != 0;
        handle->move = 0;
    }
    if (!moved) return;
    if (right) {
        settleRight();
    } else {
        settleLeft();
    }
}

// Walks left to right so that each handle can push the next one ahead. With handle 0 dragged to
// 200 and the others at 220 and 300, they end at 264 and 328.
void Slider::settleRight() {
    float previous = 0;
    for (int i = 0; i < kHandleCount; ++i) {
        const float lower = i == 0 ? kMinimumGap : std::max(kMinimumGap * static_cast<float>(i), previous + kMinimumGap);
        const float x = std::max(lower, std::min(handles[i]->getSprite()->getPosition().x, highest(i)));
        placeHandle(i, x);
        showRate(i, previous);
        previous = x;
    }
}

// The mirror case, walked right to left: handle 2 dragged to 300 pushes handles at 280 and 200
// back to 236 and 172.
void Slider::settleLeft() {
    float next = kLength + kMinimumGap;  // handle 2 is only held by the bar's end
    for (int i = kHandleCount - 1; i >= 0; --i) {
        const float upper = std::min(highest(i), next - kMinimumGap);
        const float lower = kMinimumGap * static_cast<float>(i + 1);
        const float x = std::max(lower, std::min(handles[i]->getSprite()->getPosition().x, upper));
        placeHandle(i, x);
        next = x;
    }
    // A share depends on the handle to its left, which the loop above places later, so the shares
    // need a second pass.
    float previous = 0;
    for (int i = 0; i < kHandleCount; ++i) {
        showRate(i, previous);
        previous = handles[i]->getSprite()->getPosition().x;
    }
}

void Slider::placeHandle(int index, float x) { handles[index]->getSprite()->setPosition(x, 0); }

void Slider::showRate(int index, float previousX) {
    const float x = handles[index]->getSprite()->getPosition().x;
    fills[index]->setScaleX(x / kLength);
    if (marks[index]) marks[index]->setPosition(kFillLeft + (previousX + x) / 2, kFillMiddle);
    // The difference first: x_i / 560 - x_(i-1) / 560 would make an exact 20 percent 19.99999.
    rates[index] = (x - previousX) / kLength * 100.0f;
    // The label drops the fraction, so 33.9 shows as 33.
    handles[index]->setPer(static_cast<int>(rates[index]));
}

// Takes the whole-number shares off a draw from 1 to 100. With shares 20, 30 and 40, a draw of 55
// goes to 35, 5 and -35 and gives type 2, while 95 still leaves 5 and gives no train. Dropped
// fractions also fall to no train.
int Slider::lot() const {
    int v = CMath_ios::rand(1, 100);
    for (int type = 0; type < kHandleCount; ++type) {
        v -= static_cast<int>(rates[type]);
        if (v <= 0) return type;
    }
    return kNoTrain;
}

float Slider::allLots() const { return rates[0] + rates[1] + rates[2]; }
