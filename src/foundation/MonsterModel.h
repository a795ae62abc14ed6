#pragma once

#include <string>

#include "foundation/Catalogue.h"
#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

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

}  // namespace Pelotrix
