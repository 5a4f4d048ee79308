#include "game/PlayPolicy.h"

#include <cmath>

#include "game/StrongPlay.h"
#include "scene/SceneState.h"
#include "scene/SceneStateManager.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "ui/Slider.h"
#include "ui/SliderTlimObject.h"
#include "ui/TouchSprite.h"

namespace {

constexpr int kGreedyLookFrames = 180;  // every 3 s at 60 frames a second
constexpr int kStrongLookFrames = 15;   // four looks a second, about a watchful player's pace
constexpr int kDragSteps = 6;
constexpr int kDragGap = 2;           // frames between one drag's release and the next press
constexpr float kCloseEnough = 6.0f;  // points: a handle this near its place stays

struct PolicyName {
    const char* name;
    PlayPolicy::Kind kind;
};
constexpr PolicyName kNames[] = {
    {"idle", PlayPolicy::Kind::Idle}, {"even", PlayPolicy::Kind::Even}, {"greedy", PlayPolicy::Kind::Greedy},
    {"strong", PlayPolicy::Kind::Strong}};

bool inPlay() {
    const SceneStateManager* states = SceneStateManager::s_pInstance;
    const SceneState* current = states ? states->getCurrent() : nullptr;
    return current && (current->name == "game" || current->name == "rush");
}

}  // namespace

bool PlayPolicy::parse(const std::string& text, Kind& kind) {
    for (const PolicyName& entry : kNames) {
        if (text == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

const char* PlayPolicy::name(Kind kind) {
    for (const PolicyName& entry : kNames) {
        if (entry.kind == kind) return entry.name;
    }
    return "";
}

engine::Vec2 sliderHandlePoint(const Slider& slider, int index) {
    const TouchSprite* sprite = slider.getHandle(index)->getSprite();
    return sprite->getParent()->convertToWorldSpace(sprite->getPosition());
}

void PlayPolicy::beforeFrame(int frame, engine::InputScript& script) {
    if (kind_ == Kind::Idle || frame <= busyUntil_ || !inPlay()) return;
    const Slider* slider = TrainManager::getInstance()->getSlider();
    if (!slider) return;
    if (kind_ == Kind::Even) {
        if (evenDone_) return;
        evenDone_ = true;
        const float third = Slider::kLength / 3.0f;
        moveHandles(frame, *slider, {third, 2.0f * third, Slider::kLength}, script);
        return;
    }
    if (frame < nextLook_) return;
    if (kind_ == Kind::Strong) {
        nextLook_ = frame + kStrongLookFrames;
        favourColour(frame, *slider, neededTrainColour(), script);
        return;
    }
    nextLook_ = frame + kGreedyLookFrames;
    const WaitingCount* waiting = WaitingCount::getInstance();
    float share[3];
    float total = 0.0f;
    for (int colour = 0; colour < 3; ++colour) {
        share[colour] = 1.0f + static_cast<float>(waiting->getTotal(colour));
        total += share[colour];
    }
    const float first = Slider::kLength * share[0] / total;
    moveHandles(frame, *slider, {first, first + Slider::kLength * share[1] / total, Slider::kLength}, script);
}

void PlayPolicy::moveHandles(int frame, const Slider& slider, const float (&wanted)[3],
                             engine::InputScript& script) {
    // The rightmost first: a handle pushes its neighbours ahead, and the bar's end holds the last.
    int at = frame;
    for (int i = Slider::kHandleCount - 1; i >= 0; --i) {
        const float x = slider.getHandle(i)->getSprite()->getPosition().x;
        if (std::fabs(x - wanted[i]) < kCloseEnough) continue;
        const engine::Vec2 from = sliderHandlePoint(slider, i);
        script.drag(at, from, {from.x + (wanted[i] - x), from.y}, kDragSteps, 100 + i);
        at += kDragSteps + 1 + kDragGap;
    }
    busyUntil_ = at;
}

void PlayPolicy::favourColour(int frame, const Slider& slider, int colour, engine::InputScript& script) {
    // The favoured share as wide as the others' least widths leave it, the bar shared out whole;
    // kFewestTrains gives the no-train share all it can have.
    const float gap = Slider::kMinimumGap;
    float wanted[Slider::kHandleCount];
    for (int i = 0; i < Slider::kHandleCount; ++i) {
        wanted[i] = i < colour ? gap * static_cast<float>(i + 1) : Slider::kLength - gap * static_cast<float>(2 - i);
    }
    float at[Slider::kHandleCount];
    for (int i = 0; i < Slider::kHandleCount; ++i) at[i] = slider.getHandle(i)->getSprite()->getPosition().x;
    int chosen = -1;
    for (int i = Slider::kHandleCount - 1; i >= 0; --i) {
        if (std::fabs(at[i] - wanted[i]) < kCloseEnough) continue;
        const bool right = wanted[i] > at[i];
        const bool pushes = right ? i + 1 < Slider::kHandleCount && wanted[i] > at[i + 1] - gap
                                  : i > 0 && wanted[i] < at[i - 1] + gap;
        // A push is harmless but for a handle whose own drag would then start where it was.
        if (chosen < 0 || !pushes) chosen = i;
        if (!pushes) break;
    }
    if (chosen < 0) return;
    const engine::Vec2 from = sliderHandlePoint(slider, chosen);
    script.drag(frame, from, {from.x + (wanted[chosen] - at[chosen]), from.y}, kDragSteps, 100 + chosen);
    busyUntil_ = frame + kDragSteps + 1 + kDragGap;
}
