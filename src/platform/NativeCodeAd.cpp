/*
 * Forwards each ad request to the native bridge by a fixed method name; on Android a name the
 * activity lacks makes the call do nothing.
 */
#include "platform/NativeCodeAd.h"

#include "platform/NativeBridge.h"

namespace Lib {

namespace {
void dispIconJNI() { NativeBridge::callActivityStaticVoid("showIcon"); }
void hideIconJNI() { NativeBridge::callActivityStaticVoid("hideIcon"); }
void showInterJNI() { NativeBridge::callActivityStaticVoid("showInter"); }
}  // namespace

void NativeCodeAd::dispIcon() { dispIconJNI(); }
void NativeCodeAd::hideIcon() { hideIconJNI(); }
void NativeCodeAd::showInter() { showInterJNI(); }

}  // namespace Lib
