#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsScene.h"

namespace Pelotrix {

namespace {

// Colliders look their body up again at the next sync.
void BodiesChanged() {
    if (auto physics = Detail::PhysicsScene::Current(false))
        physics->BodiesChanged();
}

}  // namespace

Rigidbody::Rigidbody() {
    BodiesChanged();
}

Rigidbody::~Rigidbody() {
    BodiesChanged();
}

void Rigidbody::OnEnable() {
    BodiesChanged();
}

void Rigidbody::OnDisable() {
    BodiesChanged();
}

}  // namespace Pelotrix
