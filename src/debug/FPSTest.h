#pragma once
// The frame-rate overlay (--fps): "FPS : " and the mean rate of the last 20 frames with two
// decimals, along the bottom-left edge. It reads 60.00 until the first 20 samples are in.
#include <string>
#include <vector>

#include "src/debug/TestUI.h"

class FPSTest : public TestUI {
public:
    static constexpr float FPS_COUNT = 20.0f;

    static void DeclareFields(engine::FieldList<FPSTest>&) {}

    void UpdateGUI() override;
    /// Adds one frame time; frames with no game time (a paused game) carry no rate.
    void Sample(float frameTime);
    float Fps() const { return _fps; }
    std::string Text() const;

private:
    std::vector<float> _fpsList;
    float _fps = 60.0f;
};
