/*
 * Gathers frame rates in a batch during the overlay pass; when the batch is full, its mean
 * replaces the shown figure and a new batch starts, so the text changes once per 20 samples
 * instead of sliding.
 */
#include "src/debug/FPSTest.h"

#include <cstdio>
#include <numeric>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"

WIGDROP_COMPONENT(FPSTest);

void FPSTest::Sample(float frameTime) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(frameTime > 0.0f)) return;
    _fpsList.push_back(1.0f / frameTime);
    if (static_cast<float>(_fpsList.size()) < FPS_COUNT) return;
    // This is the mean of the rates, not frames over time: ten frames of 0.01 s and ten of 0.02 s
    // show 75.00, not 66.67.
    _fps = std::accumulate(_fpsList.begin(), _fpsList.end(), 0.0f) / static_cast<float>(_fpsList.size());
    _fpsList.clear();
}

std::string FPSTest::Text() const {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(_fps));
    std::string text = digits;
    // "F2": no grouping, the current decimal separator.
    if (const size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, engine::NumberFormat::Current().decimalSeparator);
    }
    return "FPS : " + text;
}

void FPSTest::UpdateGUI() {
    Sample(engine::Time::DeltaTime());
    engine::Overlay::DrawLabel(Text(), {0.0f, SCREEN_SIZE.y - 50.0f}, _labelStyle.fontSize, _labelStyle.color);
}
