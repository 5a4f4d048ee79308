#include "game/ExitPeopleRequest.h"

#include <algorithm>

#include "platform/Device.h"

void runExitRequests(ExitPeopleRequests& requests, float dt, const CreateExitPeople& create) {
    const float step = std::min(dt, Lib::Device::kMaxDeltaTime);
    for (int i = requests.getCount() - 1; i >= 0; --i) {
        ExitPeopleRequest* request = requests[i];
        request->timer -= step;
        if (request->timer > 0.0f) continue;
        // A rate below 1 would never finish a batch; such a batch comes at one a second.
        request->timer = 1.0f / static_cast<float>(std::max(request->rate, 1));
        const int made = create(request->exit, request->colour, 1);
        // A batch whose exit takes nobody in (an exit the station does not have) is dropped.
        request->remaining = made > 0 ? request->remaining - made : 0;
        if (request->remaining < 1) {
            requests.remove(i);
            delete request;
        }
    }
}

void clearExitRequests(ExitPeopleRequests& requests) {
    for (int i = 0; i < requests.getCount(); ++i) delete requests[i];
    requests.clear();
}
