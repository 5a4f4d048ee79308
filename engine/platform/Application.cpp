/*
 * Keeps the pointer to the one live application object: the constructor sets it, the destructor
 * clears it, getInstance hands it out.
 */
#include "engine/platform/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* s_application = nullptr;
}  // namespace

Application::Application() {
    assert(!s_application && "only one application object");
    s_application = this;
}

Application::~Application() {
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

}  // namespace engine
