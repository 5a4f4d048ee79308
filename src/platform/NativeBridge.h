#pragma once
// The seam between the game and the host platform's own code. On Android these become JNI calls
// to static void methods of the app's Java activity (PlatformSettings::kActivityClass); on the
// desktop (NativeBridgeDesktop.cpp) there are no ads and each call writes one debug log line.

namespace Lib::NativeBridge {

// Calls the activity's static method `method` with signature "()V"; a silent no-op when the
// class or the method does not exist.
void callActivityStaticVoid(const char* method);

}  // namespace Lib::NativeBridge
