#include "src/audio/MuteSetting.h"

#include <map>

#include "engine/core/Object.h"
#include "src/data/SettingDataManager.h"

namespace {
MuteSetting::Source g_source;
// Event ids are per record, so each subscription remembers the record it was made on.
std::map<int, engine::Ref<SettingDataManager>> g_subscriptions;
} // namespace

bool MuteSetting::LoadIsMute() {
    if (g_source.load) return g_source.load();
    SettingDataManager* settings = SettingDataManager::Instance();
    return settings && settings->LoadIsMute();
}

int MuteSetting::Subscribe(Handler handler) {
    if (g_source.subscribe) return g_source.subscribe(std::move(handler));
    SettingDataManager* settings = SettingDataManager::Instance();
    if (!settings) return 0;
    const int id = settings->OnChangeMute.Add(std::move(handler));
    g_subscriptions[id] = settings;
    return id;
}

void MuteSetting::Unsubscribe(int id) {
    if (id == 0) return;
    if (auto it = g_subscriptions.find(id); it != g_subscriptions.end()) {
        if (SettingDataManager* settings = it->second.Get()) settings->OnChangeMute.Remove(id);
        g_subscriptions.erase(it);
    } else if (g_source.unsubscribe) {
        g_source.unsubscribe(id);
    }
}

void MuteSetting::Connect(Source source) { g_source = std::move(source); }
