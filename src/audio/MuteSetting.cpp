#include "src/audio/MuteSetting.h"

#include "src/data/SettingDataManager.h"

namespace {
MuteSetting::Source g_source;
} // namespace

bool MuteSetting::LoadIsMute() {
    if (g_source.load) return g_source.load();
    SettingDataManager* settings = SettingDataManager::Instance();
    return settings && settings->LoadIsMute();
}

engine::Subscription MuteSetting::Subscribe(Handler handler) {
    if (g_source.subscribe) return g_source.subscribe(std::move(handler));
    SettingDataManager* settings = SettingDataManager::Instance();
    if (!settings) return {};
    return settings->OnChangeMute.Add(std::move(handler));
}

void MuteSetting::Connect(Source source) { g_source = std::move(source); }
