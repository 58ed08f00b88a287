/*
 * Answers mute queries and subscriptions from a connected source, or from SettingDataManager where
 * that source leaves a function empty. The two fall back separately: a source with only load still
 * subscribes through the settings record.
 */
#include "src/audio/MuteSetting.h"

#include "engine/core/Services.h"
#include "src/data/SettingDataManager.h"

namespace {
struct SourceState final : engine::Service {
    MuteSetting::Source source;
};
MuteSetting::Source& TheSource() { return engine::Services::Get<SourceState>().source; }
} // namespace

bool MuteSetting::LoadIsMute() {
    if (TheSource().load) return TheSource().load();
    SettingDataManager* settings = SettingDataManager::Instance();
    return settings && settings->LoadIsMute();
}

engine::Subscription MuteSetting::Subscribe(Handler handler) {
    if (TheSource().subscribe) return TheSource().subscribe(std::move(handler));
    SettingDataManager* settings = SettingDataManager::Instance();
    if (!settings) return {};
    return settings->OnChangeMute.Add(std::move(handler));
}

void MuteSetting::Connect(Source source) { TheSource() = std::move(source); }
