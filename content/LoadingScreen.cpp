#include "content/LoadingScreen.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content {

namespace {

constexpr int kLaboratoryScene = 1;

// Fades its group in, holds, fades out and then opens the laboratory.
class LoadingFade : public Component {
public:
    float fadeTime = 0.4f;
    float holdTime = 0.6f;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        auto* group = GetComponent<CanvasGroup>();
        for (float t = 0; t < fadeTime; t += Time::unscaledDeltaTime()) {
            group->alpha = std::min(t / fadeTime, 1.0f);
            co_await NextFrame();
        }
        group->alpha = 1;
        co_await WaitSecondsRealtime(holdTime);
        for (float t = 0; t < fadeTime; t += Time::unscaledDeltaTime()) {
            group->alpha = 1 - std::min(t / fadeTime, 1.0f);
            co_await NextFrame();
        }
        group->alpha = 0;
        SceneManager::LoadScene(kLaboratoryScene);
    }
};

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

}  // namespace

void BuildLoadingScreen(Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("LoadingCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    GameObject& backdrop = scene.CreateObject("LoadingBackdrop", &canvasObject.transform());
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<UiImage>().color = Color::FromRgb(0x1D2B53);

    GameObject& content = scene.CreateObject("LoadingContent", &canvasObject.transform());
    content.AddComponent<RectTransform>().Stretch();
    content.AddComponent<CanvasGroup>().alpha = 0;
    Caption(scene, "LoadingTitle", content.transform(), "Pelotrix", 140, {0, -80}, Color::FromRgb(0xFFD166));
    Caption(scene, "LoadingSubtitle", content.transform(), "Loading...", 54, {0, 90},
            Color::FromRgb(0xE8ECF7));
    content.AddComponent<LoadingFade>();
}

}  // namespace Pelotrix::Content
