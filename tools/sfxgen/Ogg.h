#pragma once
#include <filesystem>
#include <string>

#include "Song.h"

namespace sfxgen {

/// Writes Ogg Vorbis at RATE (mono when `audio.right` is empty) at the given Vorbis quality
/// (-0.1..1) and a fixed stream serial, so the same samples always give the same bytes. The stream ends on the last sample
/// (the decoder trims the final block), so a loop's end still meets its start. Written to a
/// temporary file and renamed, as WriteWav does.
bool WriteOgg(const std::filesystem::path& path, const Stereo& audio, float quality, std::string& error);

} // namespace sfxgen
