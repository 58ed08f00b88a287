/*
 * Plays and subscribes a looping water sound in Start, then releases it in OnDestroy.
 */
#include "src/gimmicks/Shower.h"

#include "src/core/AudioName.h"

WIGDROP_COMPONENT(Shower);

Shower::Shower() : _sound(AudioName::SE_WATER_LOOP) {}

void Shower::Start() {
    _sound.Play();
    _sound.Subscribe();
}

void Shower::OnDestroy() { _sound.Release(); }
