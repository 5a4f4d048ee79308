#pragma once
// Advertising: the ad icon and full-screen interstitial ads shown by the app's Java side. Each
// call goes to one static method of the app's Java activity (see NativeBridge.h); a missing
// method or class makes the call do nothing.

namespace Lib {

class NativeCodeAd {
public:
    static void dispIcon();
    static void hideIcon();
    static void showInter();
};

}  // namespace Lib
