#pragma once
// The score panel at the top of the game screen: passengers carried and trains departed. The
// passenger count runs up towards the score, 10 a frame and the last 10 one by one; the train
// count shows the number at once.

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

class ScorePanel : public engine::Sprite {
public:
    static ScorePanel* create(bool japanese);
    bool init(bool japanese);

    // One frame of both counters towards the game's values.
    void update(int people, int trains);
    // The next shown passenger count on the way from `shown` to `target`.
    static int stepShownPeople(int shown, int target);

    int getShownPeople() const { return shownPeople; }
    int getShownTrains() const { return shownTrains; }
    engine::Label* getPeopleLabel() const { return peopleLabel; }
    engine::Label* getTrainLabel() const { return trainLabel; }

private:
    engine::Label* peopleLabel = nullptr;
    engine::Label* trainLabel = nullptr;
    std::string peopleCaption;
    std::string trainCaption;
    int shownPeople = 0;
    int shownTrains = 0;
};
