#include "src/audio/MuteSetting.h"

namespace {
MuteSetting::Source g_source;
} // namespace

bool MuteSetting::LoadIsMute() { return g_source.load ? g_source.load() : false; }

int MuteSetting::Subscribe(Handler handler) { return g_source.subscribe ? g_source.subscribe(std::move(handler)) : 0; }

void MuteSetting::Unsubscribe(int id) {
    if (id != 0 && g_source.unsubscribe) g_source.unsubscribe(id);
}

void MuteSetting::Connect(Source source) { g_source = std::move(source); }
