/*
 * Writes the result code to the log and keeps nothing.
 */
#include "platform/MessageBox.h"

#include "engine/base/Log.h"

namespace Lib {

void onMessageBoxResult(int result) { engine::log("callback recieve! => %d", result); }

}  // namespace Lib
