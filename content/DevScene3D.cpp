/*
 * Fills a scene with fixed sample objects through the world helpers, adding by hand what those do
 * not cover: particle effects, the 3D title, the crate's texture and the spin. The shapes stand in
 * rows at z = -0.5, 1.6 and 3.8, on a floor whose top is y = 0.
 */
#include "content/DevScene3D.h"

#include "content/WorldHelpers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextMesh.h"
#include "shell/DevSpin.h"

namespace Pelotrix::Content {

namespace {

// Looping is set here for every effect, so a caller cannot ask for a single run.
void Effect(Scene& scene, const char* name, ParticleKind kind, Vector3 position, Color color) {
    GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = position;
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.kind = kind;
    effect.color = color;
    effect.loop = true;
}

// Opaque shapes show a picture's transparent corners as black, so the portrait goes on a square
// of its background. Drawn once for every load of the scene.
TextureId CrateFace() {
    // The lambda captures nothing, so one key can stand for one picture. A look passed in from
    // outside would need a key of its own.
    return TextureRegistry::Default().Memo("crate-face", [] {
        PortraitColors look;
        Image face(256, 256, look.background);
        face.DrawImage(PictureFactory::DrawPortrait(look, 256), 0, 0);
        return face;
    });
}

}  // namespace

void BuildDevScene3D(Scene& scene) {
    MainCamera(scene, {0, 5.5f, -8}, {0, 1, 2.5f}, 60, Color::FromRgb(0x9BD3F0));
    SceneLight(scene, "DevLight", {50, 30, 0}, Color(0.38f, 0.38f, 0.42f)).intensity = 1;

    // Centred at -0.1 and 0.2 thick, which puts the top at y = 0; the heights of the shapes count
    // from there.
    Shape(scene, "DevFloor", nullptr, MeshKind::Box, {0, -0.1f, 2}, {7, 0.2f, 14}, Color::FromRgb(0xC9C3B6));

    // The five shapes in two rows, each resting on the floor.
    Shape(scene, "DevBox", nullptr, MeshKind::Box, {-1.6f, 0.45f, -0.5f}, {0.9f, 0.9f, 0.9f},
          Color::FromRgb(0xE63946));
    // BuildDevScene finds this object by its name to add the collider and the tap colour. Under
    // another name the lookup gives null and both are silently left out.
    Shape(scene, "DevSphere", nullptr, MeshKind::Sphere, {0, 0.5f, -0.5f}, {1, 1, 1},
          Color::FromRgb(0x3A6FE0));
    // The cylinder and the capsule sit at a height equal to their y scale, the box, sphere and
    // cone at half of it: the first two meshes are two units tall at scale 1, the others one.
    Shape(scene, "DevCylinder", nullptr, MeshKind::Cylinder, {1.6f, 0.6f, -0.5f}, {0.8f, 0.6f, 0.8f},
          Color::FromRgb(0x2FBF4A));
    Shape(scene, "DevCapsule", nullptr, MeshKind::Capsule, {-0.9f, 0.7f, 1.6f}, {0.7f, 0.7f, 0.7f},
          Color::FromRgb(0xF4A21C));
    Shape(scene, "DevCone", nullptr, MeshKind::Cone, {0.9f, 0.5f, 1.6f}, {1, 1, 1}, Color::FromRgb(0x9B4DCA));

    // A crate wearing a generated portrait on every face, and a shape that spins.
    GameObject& crate = Shape(scene, "DevTexturedBox", nullptr, MeshKind::Box, {-1.3f, 0.7f, 3.8f},
                              {1.4f, 1.4f, 1.4f}, Color::White());
    crate.transform().SetEulerAngles({0, 30, 0});
    // Relies on Shape having added a MeshRenderer to the object.
    crate.GetComponent<MeshRenderer>()->material.texture = CrateFace();
    GameObject& spinner = Shape(scene, "DevSpinner", nullptr, MeshKind::Box, {1.3f, 0.9f, 3.8f}, {1, 1, 1},
                                Color::FromRgb(0x1FB5A8));
    spinner.transform().SetEulerAngles({20, 0, 35});
    spinner.AddComponent<DevSpin>();

    GameObject& title = scene.CreateObject("DevTitle3D");
    title.transform().localPosition = {0, 3.6f, 4};
    auto& text = title.AddComponent<TextMesh>();
    text.text = "Pelotrix";
    text.fontSize = 0.9f;
    text.bold = true;
    text.color = Color::FromRgb(0x2B2D42);

    Effect(scene, "DevGlow", ParticleKind::Glow, {-1.9f, 2.4f, 3}, Color(1, 0.9f, 0.5f, 0.8f));
    Effect(scene, "DevSparks", ParticleKind::Sparks, {0, 1.4f, 3.8f}, Color(1, 0.8f, 0.3f));
    Effect(scene, "DevBurst", ParticleKind::Burst, {1.9f, 2.5f, 3}, Color(1, 0.35f, 0.65f));
    Effect(scene, "DevFireworks", ParticleKind::Fireworks, {0, 0, 8}, Color(0.6f, 0.9f, 1));
}

}  // namespace Pelotrix::Content
