#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsScene.h"

namespace Pelotrix {

void Rigidbody::OnEnable() {
    if (auto physics = Detail::PhysicsScene::Current(false))
        physics->BodiesChanged();
}

void Rigidbody::OnDisable() {
    if (auto physics = Detail::PhysicsScene::Current(false))
        physics->BodiesChanged();
}

}  // namespace Pelotrix
