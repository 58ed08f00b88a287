/*
 * Acts on entry only, so a sprite keeps its new state after leaving. The renderer is looked up on
 * the entering collider's own object, and an object without one is ignored.
 */
#include "src/gimmicks/SpriteEnableChanger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

WIGDROP_COMPONENT(SpriteEnableChanger);

void SpriteEnableChanger::DeclareFields(engine::FieldList<SpriteEnableChanger>& f) {
    f.Add("_isEnabled", &SpriteEnableChanger::_isEnabled);
}

void SpriteEnableChanger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    if (auto* sprite = other->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(_isEnabled);
}
