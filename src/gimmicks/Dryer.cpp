/*
 * Starts a looping sound with the object and releases it when the object is destroyed.
 */
#include "src/gimmicks/Dryer.h"

#include "src/core/AudioName.h"

WIGDROP_COMPONENT(Dryer);

Dryer::Dryer() : _sound(AudioName::SE_DRYER_LOOP) {}

void Dryer::Start() {
    _sound.Play();
    _sound.Subscribe();
}

void Dryer::OnDestroy() { _sound.Release(); }
