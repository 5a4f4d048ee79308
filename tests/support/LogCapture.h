#pragma once
// Collects the engine's log lines while in scope, so that tests can check what was reported.

#include "engine/base/Log.h"

using LogCapture = engine::LogCapture;
