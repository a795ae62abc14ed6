#pragma once

#include <string>

#include "content/art/MonsterDesign.h"
#include "foundation/MonsterClips.h"
#include "foundation/MonsterModel.h"
#include "platform/animation/Animation.h"
#include "platform/core/Component.h"

namespace Pelotrix {
class GameObject;
class Scene;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content::Art {

// The clips every monster model carries on its body (foundation/MonsterClips.h).
namespace MonsterClips = Pelotrix::MonsterClips;

// The component on a monster model's root (foundation/MonsterModel.h).
using Pelotrix::MonsterModel;

// Builds the model of a monster: root "<Kind>" (with MonsterModel) > "Body" (with the clips)
// > one object per part, plus the kind's particle effects. ArgumentOutOfRangeException naming
// "type" for a marker kind and "stars" for `Stars::None`.
GameObject& BuildMonsterModel(Scene& scene, MobType type, Stars stars, Transform* parent = nullptr);

// The clips of a body whose resting scale is `scale`.
AnimationClip MonsterClip(const std::string& name, float scale);

}  // namespace Pelotrix::Content::Art
