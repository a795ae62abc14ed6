/*
 * Places the mesh objects, camera and light of a scene. Each helper creates one object in the
 * given scene, sets its transform, adds a single component and returns a reference, so the caller
 * can go on to change what is not set here. Calling a helper twice creates two objects, as none
 * looks for an existing one.
 */
#include "content/WorldHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace Pelotrix::Content {

GameObject& Shape(Scene& scene, const std::string& name, Transform* parent, MeshKind kind, Vector3 position,
                  Vector3 scale, Color color) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.material.color = color;
    return object;
}

Camera& MainCamera(Scene& scene, Vector3 position, Vector3 target, float fieldOfView, Color background) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = position;
    // The position has to be set first, because the direction to `target` is taken from where the
    // camera stands.
    cameraObject.transform().LookAt(target);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.backgroundColor = background;
    return camera;
}

Light& SceneLight(Scene& scene, const std::string& name, Vector3 eulerAngles, Color ambient) {
    GameObject& lightObject = scene.CreateObject(name);
    lightObject.transform().SetEulerAngles(eulerAngles);
    auto& light = lightObject.AddComponent<Light>();
    light.ambientColor = ambient;
    return light;
}

}  // namespace Pelotrix::Content
