#pragma once
// Menu tests: a headless runtime over the game's content and fixtures with a preference store of
// its own, and small helpers to press buttons the way the UI toolkit does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIButton.h"
#include "tests/game/GameTestSupport.h"

namespace menutest {

class MenuTest : public gametest::GameTest {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("wigdrop-menus-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        engine::Prefs::SetFolder(_dir);
        engine::NumberFormat::SetCurrent(engine::NumberFormat::Invariant());
        gametest::GameTest::SetUp();
    }
    void TearDown() override {
        gametest::GameTest::TearDown();
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        engine::NumberFormat::SetCurrent(std::nullopt);
        std::filesystem::remove_all(_dir);
    }

    /// The first object of that name in the loaded scenes, active or not (depth first).
    engine::GameObject* Object(const std::string& name) const {
        for (engine::Scene* scene : runtime->LoadedScenes()) {
            for (engine::GameObject* root : scene->RootObjects()) {
                if (engine::GameObject* o = Search(root->transform(), name)) return o;
            }
        }
        return nullptr;
    }
    template <class T>
    T* On(const std::string& name) const {
        engine::GameObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* Search(const engine::Transform& t, const std::string& name) {
        if (t.gameObject()->Name() == name) return t.gameObject();
        for (const engine::Transform* child : t.Children()) {
            if (engine::GameObject* o = Search(*child, name)) return o;
        }
        return nullptr;
    }
    /// A click as the toolkit delivers it (handlers run only while the button is enabled).
    void Click(const std::string& name) {
        engine::UIButton* button = On<engine::UIButton>(name);
        ASSERT_NE(button, nullptr) << name;
        button->OnClick();
    }
    static int SoundsNamed(const std::string& name) {
        int n = 0;
        for (const auto& e : Events("sound")) n += e.value("name", "") == name && e.value("kind", "") == "se";
        return n;
    }
    static int Errors() { return static_cast<int>(Events("error").size()); }

    std::filesystem::path _dir;
};

} // namespace menutest
