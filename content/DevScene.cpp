/*
 * Puts the 3D half and the interface half into one scene, then makes the sphere tappable, which
 * needs the 3D half built first.
 */
#include "content/DevScene.h"

#include "content/DevScene3D.h"
#include "content/DevSceneUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "shell/DevTapColour.h"

namespace Pelotrix::Content {

void BuildDevScene(Scene& scene) {
    BuildDevScene3D(scene);
    BuildDevSceneUi(scene);
    if (GameObject* sphere = scene.FindActiveByName("DevSphere")) {
        auto& collider = sphere->AddComponent<SphereCollider>();
        // Equals the height of the sphere's centre above the floor.
        collider.radius = 0.5f;
        sphere->AddComponent<DevTapColour>();
    }
}

}  // namespace Pelotrix::Content
