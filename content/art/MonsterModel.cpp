/*
 * Turns a monster's design into a scene object tree and gives it its movements. The root carries
 * the kind and stars, and a single body object below it holds the parts and effects as children,
 * so animating that one object moves the whole figure. The clips are built from the same scale as
 * the body, so both must be given the same value. The root itself is left unanimated, free for
 * callers to place.
 */
#include "content/art/MonsterModel.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace Pelotrix::Content::Art {

namespace {

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (auto [time, value] : keys)
        curve.AddKey(time, value);
    return curve;
}

}  // namespace

// Scale keys are multiples of the body's scale rather than of 1, since they drive the same value
// that the builder sets on the body. Offsets are multiplied too, as the body's position lies in
// its parent's unscaled space; angles need no scaling. With scale 1.5, Idle at 0.8 s lifts the
// body by 0.075 and stretches its height to 1.56. An unknown name yields a clip with that name and
// no tracks.
AnimationClip MonsterClip(const std::string& name, float scale) {
    AnimationClip clip;
    clip.name = name;
    const float s = scale;
    if (name == MonsterClips::Idle) {
        clip.length = 1.6f;
        clip.loop = true;
        clip.AddPositionTrack({}, Keys({{0, 0}, {0.8f, 0.05f * s}, {1.6f, 0}}), {});
        clip.AddScaleTrack(Keys({{0, s}, {0.8f, s * 0.98f}, {1.6f, s}}),
                           Keys({{0, s}, {0.8f, s * 1.04f}, {1.6f, s}}),
                           Keys({{0, s}, {0.8f, s * 0.98f}, {1.6f, s}}));
    } else if (name == MonsterClips::Walk) {
        clip.length = 0.5f;
        clip.loop = true;
        // Two hops per cycle, one for each side of the roll below: the body touches down at 0,
        // 0.25 and 0.5, just when the lean is greatest.
        clip.AddPositionTrack(
            {}, Keys({{0, 0}, {0.125f, 0.07f * s}, {0.25f, 0}, {0.375f, 0.07f * s}, {0.5f, 0}}), {});
        clip.AddRotationTrack({}, {}, Keys({{0, -7}, {0.25f, 7}, {0.5f, -7}}));
    } else if (name == MonsterClips::Attack) {
        clip.length = 0.6f;
        // Draws back first, then lunges along +z, the way the face points.
        clip.AddPositionTrack({}, {}, Keys({{0, 0}, {0.15f, -0.15f * s}, {0.3f, 0.45f * s}, {0.6f, 0}}));
        clip.AddRotationTrack(Keys({{0, 0}, {0.15f, -12}, {0.3f, 18}, {0.6f, 0}}), {}, {});
    } else if (name == MonsterClips::Victory) {
        clip.length = 0.7f;
        clip.loop = true;
        clip.AddPositionTrack({}, Keys({{0, 0}, {0.35f, 0.5f * s}, {0.7f, 0}}), {});
        // 0 and 360 are the same pose, so the spin repeats without a visible jump.
        clip.AddRotationTrack({}, Keys({{0, 0}, {0.7f, 360}}), {});
        // The squash is strongest at both ends of the loop, when the jump is at ground level.
        clip.AddScaleTrack(Keys({{0, s * 1.1f}, {0.12f, s}, {0.6f, s}, {0.7f, s * 1.1f}}),
                           Keys({{0, s * 0.85f}, {0.12f, s * 1.05f}, {0.6f, s}, {0.7f, s * 0.85f}}),
                           Keys({{0, s * 1.1f}, {0.12f, s}, {0.6f, s}, {0.7f, s * 1.1f}}));
    } else if (name == MonsterClips::Hit) {
        clip.length = 0.35f;
        clip.AddPositionTrack({}, {}, Keys({{0, 0}, {0.08f, -0.15f * s}, {0.35f, 0}}));
        clip.AddRotationTrack(Keys({{0, 0}, {0.08f, -14}, {0.35f, 0}}), {}, {});
        clip.AddScaleTrack(Keys({{0, s}, {0.08f, s * 1.12f}, {0.35f, s}}),
                           Keys({{0, s}, {0.08f, s * 0.85f}, {0.35f, s}}),
                           Keys({{0, s}, {0.08f, s * 1.12f}, {0.35f, s}}));
    }
    return clip;
}

GameObject& BuildMonsterModel(Scene& scene, MobType type, Stars stars, Transform* parent) {
    // Comes before any object is created, so a rejected kind or star count leaves the scene
    // untouched.
    MonsterDesign design = DesignMonster(type, stars);
    Scene::CreationStep step(scene);
    GameObject& root = scene.CreateObject(ToString(type), parent);
    auto& model = root.AddComponent<MonsterModel>();
    model.type = type;
    model.stars = stars;

    GameObject& body = scene.CreateObject("Body", &root.transform());
    body.transform().localScale = Vector3::One() * design.scale;
    for (const Part& part : design.parts) {
        GameObject& object = scene.CreateObject(part.name, &body.transform());
        object.transform().localPosition = part.position;
        object.transform().localRotation = part.rotation;
        object.transform().localScale = part.scale;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = part.mesh;
        renderer.material.color = part.color;
        renderer.material.unlit = part.unlit;
    }
    for (const EffectSpot& spot : design.effects) {
        GameObject& object = scene.CreateObject(spot.name, &body.transform());
        object.transform().localPosition = spot.position;
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.kind = spot.kind;
        effect.color = spot.color;
        effect.loop = true;
    }

    auto& animation = body.AddComponent<Animation>();
    for (const char* name : {MonsterClips::Idle, MonsterClips::Walk, MonsterClips::Attack,
                             MonsterClips::Victory, MonsterClips::Hit})
        animation.AddClip(MonsterClip(name, design.scale));
    animation.playAutomatically = MonsterClips::Idle;
    model.body = animation;
    return root;
}

}  // namespace Pelotrix::Content::Art
