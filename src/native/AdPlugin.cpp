/*
 * Translates each advertising request into a named call on the common native object. The object is
 * asked for anew on every request, and without one the request is silently dropped.
 */
#include "src/native/AdPlugin.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(AdPlugin);

void AdPlugin::Init() { NativePlugin::Init(""); }

void AdPlugin::ShowSplashAd(int playCount) {
    // The method names must match the native side exactly.
    if (auto* native = CommonNativeObject()) native->CallWith("showSplashAd", playCount);
}

void AdPlugin::ShowRewardVideo() {
    if (auto* native = CommonNativeObject()) native->Call("showRewardVideo");
}

void AdPlugin::CanShowRewardVideo() {
    if (auto* native = CommonNativeObject()) native->Call("canShowRewardVideo");
}

void AdPlugin::ShowInterstitial() {
    if (auto* native = CommonNativeObject()) native->Call("showInterstitial");
}

void AdPlugin::HideAllAds() {
    if (auto* native = CommonNativeObject()) native->Call("hideAllAds");
}
