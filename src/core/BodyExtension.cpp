/*
 * Parks a 3D body's motion in a component on the given object, so Resume has to be passed the same
 * object as Pause.
 */
#include "src/core/BodyExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "src/core/VelocityTmp.h"

void BodyExtension::Pause(engine::Rigidbody* body, engine::GameObject* object) {
    if (!body || !object) return;
    auto* holder = object->AddComponent<VelocityTmp>();
    holder->Set(body);
    body->SetIsKinematic(true);
}

void BodyExtension::Resume(engine::Rigidbody* body, engine::GameObject* object) {
    if (!body || !object) return;
    auto* holder = object->GetComponent<VelocityTmp>();
    if (!holder) return;
    body->SetVelocity(holder->Velocity());
    body->SetAngularVelocity(holder->AngularVelocity());
    body->SetIsKinematic(false);
    // Comes last because both velocities above are read from the holder.
    engine::Runtime::Current().Destroy(holder);
}
