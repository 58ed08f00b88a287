/*
 * Writes a player's state to JSON, listing only the channels that are sounding.
 */
#include "src/audio/AudioManager.h"

#include <nlohmann/json.hpp>

void DumpAudioPlayer(nlohmann::json& out, bool isMute, size_t clipCount,
                     const std::vector<std::unique_ptr<engine::AudioChannel>>& channels) {
    out["isMute"] = isMute;
    out["clips"] = clipCount;
    auto playing = nlohmann::json::array();
    for (const auto& channel : channels) {
        // The clip is read only while the channel plays, so an idle channel needs none.
        if (channel->IsPlaying()) {
            playing.push_back({{"clip", channel->Clip()->Name()}, {"volume", channel->Volume()}, {"loop", channel->Loop()}});
        }
    }
    out["playing"] = playing;
}
