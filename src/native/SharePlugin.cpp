/*
 * Logs a message, waits SHARE_DELAY seconds in a routine, then launches the share on the common
 * native object, with a picture if the path is not empty. That object is looked up after the wait,
 * so a share is dropped silently if there is none by then.
 */
#include "src/native/SharePlugin.h"

#include "engine/content/ComponentRegistry.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(SharePlugin);

void SharePlugin::Init() { NativePlugin::Init(""); }

void SharePlugin::Tweet(const std::string& text, const std::string& path) {
    DebugLog::Log("Tweet 文字数 : " + std::to_string(Utf16Length(text)) + "\n" + text);
    StartRoutine(TweetLater(text, path));
}

// Both strings are taken by value so that the routine owns copies; references could dangle, since
// Tweet returns before the wait is over.
engine::Routine SharePlugin::TweetLater(std::string text, std::string path) {
    co_await engine::WaitForSeconds{SHARE_DELAY};
    DoTweet(text, path);
}

void SharePlugin::DoTweet(const std::string& text, const std::string& path) {
    auto* native = CommonNativeObject();
    if (!native) return;
    if (!path.empty()) {
        native->CallWith("launchTwitterWithImage", text, path);
    } else {
        native->CallWith("launchTwitterWithMessage", text);
    }
}

// Steps through the text by lead bytes. A four-byte character needs a surrogate pair and counts 2,
// a shorter one counts 1: an "a", an "é" and an emoji take 1 + 2 + 4 bytes and give 1 + 1 + 2 = 4
// units.
size_t SharePlugin::Utf16Length(const std::string& utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC2 && lead < 0xE0) length = 2;
        bool whole = i + length <= utf8.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Lead bytes above F4 matched the three-byte case above and are put back to 1 here. So is
        // a sequence cut off by the end of the text, so the loop still moves on by one byte.
        if (!whole || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) length = 1;  // a stray byte counts as one unit
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}
