#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "round/GameState.h"

namespace Pelotrix {
class CameraRig;
class RectTransform;
namespace Units {
class Unit;
}

// Once the board is gone in the fight, frames every unit of the round (the dead ones lying on
// the field too) between the interface above and below the arena, and follows them as they
// move. It drives its own rig, which outranks the play rig from then on.
class FightCamera : public Component {
public:
    // Kept free on every side of the view, as a share of the screen's width.
    static constexpr float kMargin = 0.07f;
    // The framing never comes closer than for a field this wide and this deep (metres).
    static constexpr float kMinimumWidth = 4.5f;
    static constexpr float kMinimumDepth = 2;
    // What of a unit is framed: its feet and this much above them (body and bar).
    static constexpr float kUnitHeight = 1.7f;
    // How quickly the camera catches up with the units (share of the way per second, roughly).
    static constexpr float kFollowRate = 2.5f;

    Ref<CameraRig> rig;             // the fight's rig: its rotation is kept, its lens is copied
    Ref<CameraRig> lensFrom;        // the play rig, whose lens the fight keeps
    Ref<RectTransform> clearBelow;  // the view begins below this element (the coin display)
    Ref<RectTransform> clearAbove;  // and ends above this one, shown or not (the board's instruction)

    struct View {
        Quaternion rotation;
        float fieldOfView = 60;
        Vector2 screen;
        Rect free;  // the screen rectangle the points must fall in, pixels from the top left
    };
    // Where a camera of `view`'s rotation and lens stands to show every point inside the free
    // rectangle, as close as it can.
    static Vector3 Frame(const std::vector<Vector3>& points, const View& view);

    bool Framing() const { return _framing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Routine FrameWhenTheBoardIsGone();
    View CurrentView() const;
    std::vector<Vector3> UnitPoints() const;

    bool _framing = false;
    std::vector<Ref<Units::Unit>> _units;
    Subscription _stateChanged;
};

}  // namespace Pelotrix
