#include "platform/render/CameraRig.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/EnabledSet.h"

namespace Pelotrix {

namespace {
Detail::EnabledSet<CameraRig>& Enabled() {
    static Detail::EnabledSet<CameraRig> rigs;
    return rigs;
}
}  // namespace

CameraRig* CameraRig::Active() {
    CameraRig* best = nullptr;
    // Later enables come later in the set, so >= lets the latest of equal priorities win.
    for (const auto& member : Enabled().Snapshot()) {
        CameraRig* rig = member.component.Get();
        if (best == nullptr || rig->priority >= best->priority)
            best = rig;
    }
    return best;
}

void CameraRig::OnEnable() {
    Enabled().Add(*this);
}

void CameraRig::OnDisable() {
    Enabled().Remove(*this);
}

namespace Detail {

void CameraRigDriver::Reset() {
    *this = CameraRigDriver();
}

void CameraRigDriver::Drive(Camera& camera, double now) {
    CameraRig* rig = CameraRig::Active();
    if (rig == nullptr) {
        // The camera stays where the last rig left it; the next rig cuts to its pose.
        _current.Reset();
        _hadRig = false;
        _blending = false;
        return;
    }
    Transform& cameraTransform = camera.transform();
    if (_current.Get() != rig) {
        if (_hadRig) {
            // From wherever the camera is now, which may be part-way through another blend.
            _from = {cameraTransform.position(), cameraTransform.rotation(), camera.fieldOfView};
            _blendStart = now;
            _blending = true;
        }
        _current = rig;
        _hadRig = true;
    }
    Pose target{rig->transform().position(), rig->transform().rotation(), rig->fieldOfView};
    if (_blending) {
        float t = static_cast<float>((now - _blendStart) / CameraRig::kBlendSeconds);
        if (t < 1) {
            float s = Mathf::SmoothStep(0, 1, t);
            target.position = Vector3::Lerp(_from.position, target.position, s);
            target.rotation = Quaternion::Slerp(_from.rotation, target.rotation, s);
            target.fieldOfView = Mathf::Lerp(_from.fieldOfView, target.fieldOfView, s);
        } else {
            _blending = false;
        }
    }
    cameraTransform.SetPosition(target.position);
    cameraTransform.SetRotation(target.rotation);
    camera.fieldOfView = target.fieldOfView;
}

}  // namespace Detail

}  // namespace Pelotrix
