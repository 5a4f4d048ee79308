/*
 * Logs the requested method's name instead of calling it, and returns.
 */
#include "platform/NativeBridge.h"

#include "engine/base/Log.h"

namespace Lib::NativeBridge {

void callActivityStaticVoid(const char* method) { engine::log("ads: %s (no ads on the desktop)", method); }

}  // namespace Lib::NativeBridge
