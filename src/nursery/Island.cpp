/*
 * Passes a template and a position to Object::Instantiate and returns the new object without
 * keeping it.
 */
#include "nursery/Island.h"

#include "platform/core/GameObject.h"

namespace Pelotrix {

GameObject& Island::SpawnMonster(const Template& monster, Vector3 position) {
    return Object::Instantiate(monster, position, Quaternion::Identity());
}

}  // namespace Pelotrix
