#pragma once
// RFC 4648 Base64 with the standard alphabet and "=" padding, no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// Nothing when the text is not Base64. Like the .NET decoder, white space between the
    /// characters is skipped; the length (without it) must be a multiple of 4.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
