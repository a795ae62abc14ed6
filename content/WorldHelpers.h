#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {
class Camera;
class GameObject;
class Light;
class Scene;
class Transform;
}  // namespace Pelotrix

// The helpers the scene builders place the 3D part of a scene with.
namespace Pelotrix::Content {

// A plain mesh object under `parent` (a root object when null).
GameObject& Shape(Scene& scene, const std::string& name, Transform* parent, MeshKind kind, Vector3 position,
                  Vector3 scale, Color color);

// The scene's camera: "Main Camera", tagged "MainCamera", at `position` and looking at `target`.
Camera& MainCamera(Scene& scene, Vector3 position, Vector3 target, float fieldOfView, Color background);

// The scene's light, turned by `eulerAngles` (degrees), with the given ambient colour.
Light& SceneLight(Scene& scene, const std::string& name, Vector3 eulerAngles, Color ambient);

}  // namespace Pelotrix::Content
