/*
 * Moves one handle's sprite with the finger and records the step for the slider. It ignores bar
 * ends and neighbours, which the slider corrects at its next update.
 */
#include "ui/SliderTlimObject.h"

#include <string>

#include "platform/SoundManager.h"
#include "ui/Text.h"

namespace {
constexpr float kDragSoundInterval = 0.05f;
}  // namespace

SliderTlimObject* SliderTlimObject::create(int index) { return makeObject<SliderTlimObject>(index); }

bool SliderTlimObject::init(int handleIndex) {
    index = handleIndex;
    if (!TouchObject::init("trim" + std::to_string(handleIndex) + ".png") || !sprite) return false;
    sprite->setAnchorPoint({0.5f, 0.5f});
    label = Text::create("33", 30, 2);
    if (!label) return false;
    label->setColor({255, 255, 255});
    label->setPosition(32, 32);
    sprite->addChild(label);
    return true;
}

void SliderTlimObject::touchBeganCallback(TouchSprite*) { dragging = true; }

void SliderTlimObject::touchMovedCallback(TouchSprite*) {
    // A move counts only between a touch's beginning and its end; actionEnd also breaks off the
    // drag.
    if (!dragging) return;
    // The step has to be taken before the sprite moves: from 200 to a finger at 230 it is 30.
    // Another move before the slider's update replaces this value, so it gives the latest
    // direction, not the total distance.
    move = sprite->getTouchPoint().x - sprite->getPosition().x;
    sprite->setPosition(sprite->getPosition().x + move, 0);
    if (Lib::SoundManager* sound = Lib::SoundManager::getInstance()) {
        sound->playEffect("se_trimm.mp3", false, kDragSoundInterval);
    }
}

void SliderTlimObject::touchEndedCallback(TouchSprite*) { dragging = false; }

void SliderTlimObject::setPer(int percent) { label->setString(std::to_string(percent).c_str()); }
