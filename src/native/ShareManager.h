#pragma once
// The sharing facade: a message with a screenshot of the moment of the request.
#include <string>

#include "src/core/SingletonComponent.h"

class SharePlugin;

class ShareManager : public SingletonComponent<ShareManager> {
public:
    static constexpr const char* SCREENSHOT_NAME = "/Screenshot.png";

    void Awake() override;
    void Tweet(const std::string& shareMessage);

private:
    engine::Ref<SharePlugin> _sharePlugin;
};
