/*
 * Runs the 3D builder and then the interface builder on one scene, and afterwards finds the sphere
 * made by the 3D half by its name and gives it what it needs to answer taps.
 */
#include "content/DevScene.h"

#include "content/DevScene3D.h"
#include "content/DevSceneUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix::Content {

namespace {

// Turns its object's shape gold on a tap and back on the next.
class DevTapColour final : public Component {
public:
    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData&) override {
        auto* renderer = GetComponent<MeshRenderer>();
        if (renderer == nullptr)
            return;
        // Taken just before the shape goes gold, so a colour set between taps is the one that
        // comes back.
        if (!_tapped)
            _original = renderer->material.color;
        _tapped = !_tapped;
        renderer->material.color = _tapped ? Color::FromRgb(0xF2C230) : _original;
    }

private:
    bool _tapped = false;
    Color _original;
};

}  // namespace

void BuildDevScene(Scene& scene) {
    BuildDevScene3D(scene);
    BuildDevSceneUi(scene);
    if (GameObject* sphere = scene.FindActiveByName("DevSphere")) {
        auto& collider = sphere->AddComponent<SphereCollider>();
        // Half of the sphere's scale of 1, in line with its centre sitting 0.5 above the floor.
        collider.radius = 0.5f;
        sphere->AddComponent<DevTapColour>();
    }
}

}  // namespace Pelotrix::Content
