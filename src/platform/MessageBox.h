#pragma once
// The entry the app's Java side calls with the result of a message box. It may arrive on any
// thread, so it only writes a log line and touches no game state.

namespace Lib {

void onMessageBoxResult(int result);

}  // namespace Lib
