/*
 * Fills a scene with a fixed set of 3D objects for looking at the renderer. Two helpers create an
 * object, place it and attach either a mesh renderer or a looping particle effect; the builder
 * sets up the camera and light by hand and then calls the helpers with literal positions. Movement
 * of the shapes comes from one small component that turns its object a little each frame. The
 * floor's upper face lies at height 0, and the heights of the front row are worked out from that.
 */
#include "content/DevScene3D.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextMesh.h"

namespace Pelotrix::Content {

namespace {

// Turns its object about the local up axis.
class DevSpin : public Component {
public:
    // At 45 degrees a second a full turn takes 8 seconds.
    float degreesPerSecond = 45;

protected:
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
    // turns the object by 0.9 degrees.
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// The returned reference lets a caller go on to tilt the object, texture it or add components; the
// plain shapes ignore it.
GameObject& Shape(Scene& scene, const char* name, MeshKind kind, Vector3 position, Vector3 scale,
                  Color color) {
    GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.material.color = color;
    return object;
}

void Effect(Scene& scene, const char* name, ParticleKind kind, Vector3 position, Color color) {
    GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = position;
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.kind = kind;
    effect.color = color;
    effect.loop = true;
}

}  // namespace

void BuildDevScene3D(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 5, -9};
    cameraObject.transform().LookAt(Vector3{0, 0.6f, 1.5f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.backgroundColor = Color::FromRgb(0x9BD3F0);

    GameObject& lightObject = scene.CreateObject("DevLight");
    lightObject.transform().SetEulerAngles({50, 30, 0});
    auto& light = lightObject.AddComponent<Light>();
    light.intensity = 1;
    light.ambientColor = Color(0.38f, 0.38f, 0.42f);

    // Centred at -0.1 with a thickness of 0.2, so the top face is at -0.1 + 0.1 = 0.
    Shape(scene, "DevFloor", MeshKind::Box, {0, -0.1f, 2}, {8, 0.2f, 12}, Color::FromRgb(0xC9C3B6));

    // The five shapes in a row across the front, each resting on the floor.
    Shape(scene, "DevBox", MeshKind::Box, {-2.6f, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, Color::FromRgb(0xE63946));
    Shape(scene, "DevSphere", MeshKind::Sphere, {-1.3f, 0.5f, 0}, {1, 1, 1}, Color::FromRgb(0x3A6FE0));
    // The centre height equals the vertical scale, 0.6 for both, because this mesh is two units
    // tall before scaling: it reaches from 0 to 1.2. The capsule follows the same rule with 0.7,
    // while the box, sphere and cone sit at half their scale.
    Shape(scene, "DevCylinder", MeshKind::Cylinder, {0, 0.6f, 0}, {0.8f, 0.6f, 0.8f},
          Color::FromRgb(0x2FBF4A));
    Shape(scene, "DevCapsule", MeshKind::Capsule, {1.3f, 0.7f, 0}, {0.7f, 0.7f, 0.7f},
          Color::FromRgb(0xF4A21C));
    Shape(scene, "DevCone", MeshKind::Cone, {2.6f, 0.5f, 0}, {1, 1, 1}, Color::FromRgb(0x9B4DCA));

    // A crate wearing a generated portrait on every face, and a shape that spins.
    GameObject& crate =
        Shape(scene, "DevTexturedBox", MeshKind::Box, {-1.6f, 0.7f, 3}, {1.4f, 1.4f, 1.4f}, Color::White());
    crate.transform().SetEulerAngles({0, 30, 0});
    crate.GetComponent<MeshRenderer>()->material.texture = PictureFactory::Default().Portrait({});
    GameObject& spinner =
        Shape(scene, "DevSpinner", MeshKind::Box, {1.6f, 0.8f, 3}, {1, 1, 1}, Color::FromRgb(0x1FB5A8));
    // The tilt is set once and the spin then turns about the tilted up axis, so the box revolves
    // at a slant.
    spinner.transform().SetEulerAngles({20, 0, 35});
    spinner.AddComponent<DevSpin>();

    GameObject& title = scene.CreateObject("DevTitle");
    title.transform().localPosition = {0, 3.1f, 3};
    auto& text = title.AddComponent<TextMesh>();
    text.text = "Pelotrix";
    text.fontSize = 0.9f;
    text.bold = true;
    text.color = Color::FromRgb(0x2B2D42);

    Effect(scene, "DevGlow", ParticleKind::Glow, {-2.8f, 2.2f, 4}, Color(1, 0.9f, 0.5f, 0.7f));
    Effect(scene, "DevSparks", ParticleKind::Sparks, {0, 1.6f, 3}, Color(1, 0.8f, 0.3f));
    Effect(scene, "DevBurst", ParticleKind::Burst, {-0.6f, 2.2f, 5}, Color(1, 0.45f, 0.7f));
    Effect(scene, "DevFireworks", ParticleKind::Fireworks, {2.8f, 1.5f, 5}, Color(0.6f, 0.9f, 1));
}

}  // namespace Pelotrix::Content
