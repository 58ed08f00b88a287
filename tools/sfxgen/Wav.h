#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Song.h"

namespace sfxgen {

/// Writes 16-bit PCM at RATE, mono when `audio.right` is empty. Samples are rounded, not
/// dithered, so a seamless loop stays seamless. A loop carries a sampler chunk that marks the
/// whole file as its loop, so tools can tell loops from one-shots. Writes to a temporary file and renames it, so an
/// interrupted build leaves no half file. Returns false with `error` set on failure.
bool WriteWav(const std::filesystem::path& path, const Stereo& audio, bool loop, std::string& error);

/// Writes `bytes` to a temporary file beside `path` and renames it over `path`.
bool WriteFileReplacing(const std::filesystem::path& path, const std::vector<char>& bytes, std::string& error);

} // namespace sfxgen
