#pragma once
// The last step of every clip: its level set by loudness as the player hears it, and its true
// peak held under the ceiling.
#include "Sounds.h"

namespace sfxgen {

/// Scales `sound` so that, as the game plays it (AsPlayed.h), its integrated loudness is its
/// `heard` level, limiting its true peak to CEILING_DBTP. One-shots are softened at their ends
/// afterwards.
void Master(Sound& sound, bool music);

}  // namespace sfxgen
