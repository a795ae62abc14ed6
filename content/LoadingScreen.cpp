/*
 * Builds a canvas with a full backdrop and, above it, a content object holding the egg and two
 * captions. The animation sits on that content object and its clips are tied to the children by
 * name, so an object renamed in the builder must be renamed in the intro too. The Loading
 * component shares the object with the animation.
 */
#include "content/LoadingScreen.h"

#include "content/art/AppIcon.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/Loading.h"

namespace Pelotrix::Content {

namespace {

// Outlasts the latest key of the tracks, the egg's upright pose at 1.5 s, so the finished picture
// rests for 0.3 s before the pass ends.
constexpr float kIntroSeconds = 1.8f;

Text& Caption(Scene& scene, const char* name, Transform& parent, const char* text, float size,
              Vector2 position, Color color) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, position, {1000, size * 1.6f});
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.alignment = TextAlignment::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

TextureId EggPicture() {
    // The key carries the drawing size: another size needs another key, or the remembered 200
    // picture would come back.
    return TextureRegistry::Default().Memo("loading-egg:200", [] { return Art::DrawLoadingEgg(200); });
}

// The intro: the egg grows in and rocks, the title pops up past its size and settles, the
// subtitle follows. Its one pass ending is what opens the laboratory.
SkeletonAnimationData Intro() {
    SkeletonAnimationData intro;
    intro.name = "intro";
    intro.duration = kIntroSeconds;

    AnimationClip egg;
    egg.AddUniformScaleTrack(AnimationCurve({{0, 0, 0, 0}, {0.35f, 1.1f, 0, 0}, {0.5f, 1, 0, 0}}));
    // Starts at 0.5 s, just when the scale settles at 1, and ends on 0 so the egg stands upright.
    egg.AddRotationTrack({}, {},
                         AnimationCurve({{0.5f, 0, 0, 0},
                                         {0.7f, 12, 0, 0},
                                         {0.9f, -12, 0, 0},
                                         {1.1f, 8, 0, 0},
                                         {1.3f, -8, 0, 0},
                                         {1.5f, 0, 0, 0}}));
    intro.AddBone("LoadingEgg", egg);

    AnimationClip title;
    // The second zero key holds the title hidden until 0.3 s; without it the title would grow from
    // the start.
    title.AddUniformScaleTrack(
        AnimationCurve({{0, 0, 0, 0}, {0.3f, 0, 0, 0}, {0.65f, 1.15f, 0, 0}, {0.85f, 1, 0, 0}}));
    intro.AddBone("LoadingTitle", title);

    AnimationClip subtitle;
    subtitle.AddUniformScaleTrack(AnimationCurve({{0, 0, 0, 0}, {0.7f, 0, 0, 0}, {1.0f, 1, 0, 0}}));
    intro.AddBone("LoadingSubtitle", subtitle);
    return intro;
}

}  // namespace

void BuildLoadingScreen(Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("LoadingCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    GameObject& backdrop = scene.CreateObject("LoadingBackdrop", &canvasObject.transform());
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<UiImage>().color = Art::kLoadingBackdrop;

    GameObject& content = scene.CreateObject("LoadingContent", &canvasObject.transform());
    content.AddComponent<RectTransform>().Stretch();
    GameObject& egg = scene.CreateObject("LoadingEgg", &content.transform());
    // Positive y points down: the egg at -330 stands above the title at -80, and the subtitle at
    // 90 comes below both.
    egg.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, -330}, {160, 200});
    egg.AddComponent<UiImage>().texture = EggPicture();
    // Matches the first scale key, so the egg does not flash at full size before the animation
    // takes hold.
    egg.transform().localScale = Vector3(0, 0, 1);
    Caption(scene, "LoadingTitle", content.transform(), "Pelotrix", 140, {0, -80}, Art::kLoadingTitle)
        .transform()
        .localScale = Vector3(0, 0, 1);
    Caption(scene, "LoadingSubtitle", content.transform(), "Loading...", 54, {0, 90},
            Color::FromRgb(0xE8ECF7))
        .transform()
        .localScale = Vector3(0, 0, 1);

    auto& skeleton = content.AddComponent<SkeletonAnimation>();
    skeleton.AddAnimation(Intro());
    skeleton.startingAnimation = "intro";
    // Keeps the intro running at a time scale of zero, which would otherwise leave the player on
    // this screen.
    skeleton.useUnscaledTime = true;
    content.AddComponent<Loading>();
}

}  // namespace Pelotrix::Content
