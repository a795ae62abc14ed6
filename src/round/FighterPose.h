#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Pelotrix {
class Animation;
class Animator;
class Slider;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Units {

class Unit;

// Gives a unit's body the look of what its controller is doing: a bob while walking, a lunge
// on each hit, lying down when dead.
class MobPose : public Component {
public:
    Ref<Animator> animator;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _base;
    Vector3 _baseScale{1, 1, 1};
};

// Plays the monster model's clips (foundation/MonsterClips.h) for what the unit's controller
// is doing, lays the model down when the unit dies and lets it hop once its side has won.
class MonsterPose : public Component {
public:
    Ref<Animator> animator;
    Ref<Transform> model;  // the model's root, turned to lie down
    Ref<Animation> clips;  // the clip player of the model's body
    Ref<Unit> unit;

protected:
    void LateUpdate() override;

private:
    std::string _shown;
};

// Draws a unit's slider as a flat bar: the fill shrinks towards the left as health drops.
class WorldBar : public Component {
public:
    Ref<Slider> slider;
    Ref<Transform> fill;
    float width = 0.9f;

protected:
    void LateUpdate() override;
};

}  // namespace Pelotrix::Units
