#pragma once
// A batch of passengers still to come into the station at one exit: one at once, then one every
// 1 / rate seconds of game time until the batch is done.

#include <functional>

#include "math/AArray.h"

struct ExitPeopleRequest {
    int exit = 0;       // index into the tile graph's exit list
    int colour = 0;     // 0 to 2: the train colour the passengers want
    int rate = 1;       // passengers per second
    int remaining = 0;  // passengers still to be created
    float timer = 0.0f; // seconds until the next passenger
};

using ExitPeopleRequests = AArray<ExitPeopleRequest*>;
// Creates `count` passengers at an exit for trains of a colour; returns how many it made.
using CreateExitPeople = std::function<int(int exit, int colour, int count)>;

// One frame of every request, from the last to the first: `dt` (capped at 0.1 s) counts each
// timer down; a timer at 0 or below creates one passenger and starts again at 1 / rate (time
// left over below 0 is dropped). A finished request, or one whose exit made nobody, is removed
// and deleted.
void runExitRequests(ExitPeopleRequests& requests, float dt, const CreateExitPeople& create);
// Deletes every request.
void clearExitRequests(ExitPeopleRequests& requests);
