#pragma once
// Sharing a message (with an image, if there is one). The share leaves one second after the
// request, so a screenshot taken at the request is written by then.
#include <string>

#include "engine/core/Routine.h"
#include "src/native/NativePlugin.h"

class SharePlugin : public NativePlugin {
public:
    static constexpr float SHARE_DELAY = 1.0f;

    void Init();
    void Tweet(const std::string& text, const std::string& path);

    /// Length in 16-bit text units, as the share sheet counts characters.
    static size_t Utf16Length(const std::string& utf8);

private:
    void DoTweet(const std::string& text, const std::string& path);
    engine::Routine TweetLater(std::string text, std::string path);
};
