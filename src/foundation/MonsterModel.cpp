/*
 * Forwards clip requests to the body's player.
 */
#include "foundation/MonsterModel.h"

namespace Pelotrix {

bool MonsterModel::Play(const std::string& clip) {
    Animation* animation = body.Get();
    // An absent body yields false before any dereference.
    return animation != nullptr && animation->Play(clip);
}

}  // namespace Pelotrix
