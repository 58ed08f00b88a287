/*
 * Start plays the title music, stores a random picture index in the cache manager and calls
 * ShowBaldMan, which moves that index on by one and activates the matching picture. OpenSkinMenu
 * shows the skin panel's object first and then has the panel recheck itself. Without a cache
 * manager or any pictures, ShowBaldMan changes nothing.
 */
#include "src/scenes/TitleManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventDelegate.h"
#include "src/audio/BGMManager.h"
#include "src/core/AudioName.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SkinPanel.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(TitleManager);
WIGDROP_UI_METHOD(TitleManager, OpenSkinMenu);
WIGDROP_UI_METHOD(TitleManager, ShowBaldMan);

void TitleManager::DeclareFields(engine::FieldList<TitleManager>& f) {
    f.Add("Skin", &TitleManager::Skin).Add("_baldMen", &TitleManager::_baldMen);
}

void TitleManager::Awake() {
    // A duplicate passes itself to be destroyed, not its game object.
    if (Instance() != this) engine::Runtime::Current().DestroyImmediate(this);
}

void TitleManager::Start() {
    if (BGMManager* bgm = BGMManager::Instance()) bgm->PlayBGM(AudioName::BGM_TITLE, BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    if (CacheManager* cache = CacheManager::Instance()) cache->BaldManNo = engine::Random::Range(0, static_cast<int>(_baldMen.size()));
    ShowBaldMan();
}

void TitleManager::ShowBaldMan() {
    CacheManager* cache = CacheManager::Instance();
    if (!cache || _baldMen.empty()) return;
    int n = cache->BaldManNo + 1;
    // With 4 pictures, a stored 3 becomes 4 and wraps to 0. A stored index below -1 also lands on
    // 0.
    if (n >= static_cast<int>(_baldMen.size()) || n < 0) n = 0;
    cache->BaldManNo = n;
    for (size_t i = 0; i < _baldMen.size(); ++i) {
        if (engine::GameObject* picture = _baldMen[i].Get()) picture->SetActive(static_cast<int>(i) == n);
    }
}

void TitleManager::OpenSkinMenu() {
    SkinPanel* skin = Skin.Get();
    if (!skin) {
        DebugLog::LogError("TitleManager has no Skin panel");
        return;
    }
    Window::Show(skin->gameObject());
    skin->Recheck();
}
