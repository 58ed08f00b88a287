#include "src/core/ProbabilityCalclator.h"

#include <charconv>
#include <limits>
#include <string_view>

bool ProbabilityCalclator::DetectFromPercent(int percent) { return DetectFromPercent(static_cast<float>(percent)); }

long long ProbabilityCalclator::PercentScale(float percent) {
    // The general form with up to 7 significant digits and a point, whatever the locale.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, percent, std::chars_format::general, 7);
    const std::string_view s(text, static_cast<size_t>(result.ptr - text));
    const size_t point = s.find('.');
    long long d = point != std::string_view::npos && point > 0 ? static_cast<long long>(s.size() - point - 1) : 0;
    // Written with an exponent ("1.5e-05") the count takes the exponent's characters too, as the
    // text rule says; it is capped so that the draw range stays within an int.
    if (d > 7) d = 7;
    long long scale = 1;
    for (long long i = 0; i < d; ++i) scale *= 10;
    return scale;
}

bool ProbabilityCalclator::DetectFromPercent(float percent) {
    const long long scale = PercentScale(percent);
    const int r = engine::Random::Range(0, static_cast<int>(scale * 100));
    const double threshold = static_cast<double>(percent) * static_cast<double>(scale);
    if (threshold >= static_cast<double>(std::numeric_limits<int>::max())) return true;
    return r < static_cast<long long>(threshold);
}
