#pragma once
// Dresses the Game scene for the stage being played: the stage's backdrop behind everything, and
// its short title (an idea or a hint), shown while the help is up and for a moment of play, then
// faded out. Both are per-stage lists set in the Game scene, so designers change them there.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
class SpriteRenderer;
class UILabel;
} // namespace engine

class StageIntro : public engine::Component {
public:
    /// Seconds of play the title stays fully visible, then seconds it takes to fade out.
    static constexpr float SHOW_TIME = 2.5f;
    static constexpr float FADE_TIME = 0.6f;

    /// The title and backdrop of stage `stageNo` (1-36); "" where the list has none.
    const std::string& TitleFor(int stageNo) const;
    const std::string& BackdropFor(int stageNo) const;

    void Start() override;
    void Update() override;

    static void DeclareFields(engine::FieldList<StageIntro>& f);

private:
    std::vector<std::string> _titles;     // by stage number - 1
    std::vector<std::string> _backdrops;  // sprite names, by stage number - 1
    engine::Ref<engine::SpriteRenderer> _background;
    engine::Ref<engine::UILabel> _titleLabel;
    float _playedTime = 0.0f;
};
