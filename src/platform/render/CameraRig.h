#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Pelotrix {

class Camera;

// A placement and lens for the main camera. The active rig with the highest priority drives
// the main camera's pose (this object's world position and rotation) and field of view every
// frame; among equal priorities the one enabled last wins. Switching from one rig to another
// blends the camera over kBlendSeconds; the first rig after none cuts straight to its pose.
class CameraRig : public Component {
public:
    static constexpr float kBlendSeconds = 0.4f;

    int priority = 10;
    float fieldOfView = 60;  // the lens, vertical degrees

    // The rig driving the main camera now, or null.
    static CameraRig* Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace Detail {

// The blend state of one engine's main camera; Graphics runs it before reading the camera.
class CameraRigDriver {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60;
    };

    void Reset();
    // Poses the camera from the active rig at unscaled time `now`.
    void Drive(Camera& camera, double now);
    bool blending() const { return _blending; }

private:
    Ref<CameraRig> _current;
    bool _hadRig = false;
    bool _blending = false;
    Pose _from;
    double _blendStart = 0;
};

}  // namespace Detail

}  // namespace Pelotrix
