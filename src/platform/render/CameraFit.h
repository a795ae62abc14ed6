#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

// Keeps a set of world points in view from its object (a camera or a camera rig): at start and
// whenever the screen's size changes it moves the object along its line of sight through
// `focus`, never nearer than `distance`, back to the nearest spot from which every point shows
// inside `area` of the screen, and slides that line sideways so that the points' picture sits
// in the middle of the area. The rotation is left as it is.
class CameraFit : public Component {
public:
    std::vector<Vector3> points;
    Vector3 focus;
    float distance = 10;     // from `focus`, where the points fit already
    float fieldOfView = 60;  // vertical, degrees, as the camera it places has
    // Fractions of the screen, origin top left: where the points must show.
    Rect area{0, 0, 1, 1};

    // Places the object for the current screen size.
    void Fit();
    // How far from `focus` the last fit placed the object.
    float FittedDistance() const { return _fitted; }

protected:
    void Start() override { Fit(); }
    void LateUpdate() override;

private:
    Vector2 _fittedFor;
    float _fitted = 0;
};

}  // namespace Pelotrix
