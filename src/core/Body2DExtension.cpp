/*
 * Parks a 2D body's motion in a component on the given object, so Resume has to be passed the same
 * object as Pause.
 */
#include "src/core/Body2DExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/Velocity2DTmp.h"

void Body2DExtension::Pause(engine::Rigidbody2D* body, engine::GameObject* object) {
    if (!body || !object) return;
    auto* holder = object->AddComponent<Velocity2DTmp>();
    holder->Set(body);
    body->SetIsKinematic(true);
}

void Body2DExtension::Resume(engine::Rigidbody2D* body, engine::GameObject* object) {
    if (!body || !object) return;
    auto* holder = object->GetComponent<Velocity2DTmp>();
    if (!holder) return;
    body->SetVelocity(holder->Velocity());
    body->SetAngularVelocity(holder->AngularVelocity());
    body->SetIsKinematic(false);
    // Comes last because both velocities above are read from the holder.
    engine::Runtime::Current().Destroy(holder);
}
