#pragma once

#include <string>

#include "content/art/MonsterDesign.h"
#include "foundation/MonsterClips.h"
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

// Sits on the root of a monster model. The root is where game code places, moves and turns
// the monster; the clips move only the "Body" child, so they never fight a navigation agent.
class MonsterModel : public Component {
public:
    MobType type = MobType::Empty;
    Stars stars = Stars::One;

    Ref<Animation> body;  // the clip player on the "Body" child

    // Plays a clip of the body by name (see MonsterClips); false for an unknown name.
    bool Play(const std::string& clip);
};

// Builds the model of a monster: root "<Kind>" (with MonsterModel) > "Body" (with the clips)
// > one object per part, plus the kind's particle effects. ArgumentOutOfRangeException naming
// "type" for a marker kind and "stars" for `Stars::None`.
GameObject& BuildMonsterModel(Scene& scene, MobType type, Stars stars, Transform* parent = nullptr);

// The clips of a body whose resting scale is `scale`.
AnimationClip MonsterClip(const std::string& name, float scale);

}  // namespace Pelotrix::Content::Art
