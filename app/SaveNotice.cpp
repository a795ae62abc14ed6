/*
 * Shows a banner while saving fails. Attach adds a frame-start hook that compares the current
 * problem with the text last shown, and Build creates the banner objects the first time there is
 * something to say. The two shared pointers captured by the hook carry its state from frame to
 * frame.
 */
#include "app/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/store/FrameWrites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::App {

namespace {

// Held through Ref so that the hook can ask whether the banner still exists.
struct NoticeView {
    Ref<GameObject> root;
    Ref<Text> text;
};

NoticeView Build() {
    NoticeView view;
    GameObject& root = Scene::Current().CreateObject(SaveNotice::kName);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = SaveNotice::kSortingOrder;
    Object::DontDestroyOnLoad(&root);
    view.root = &root;

    GameObject& band = Scene::Current().CreateObject("SaveNoticeBand", &root.transform());
    RectTransform& bandRect = band.AddComponent<RectTransform>();
    // The anchors span the parent's full width at one height, so a size of 0 means no extra width
    // and 170 is the band's own height.
    bandRect.anchorMin = {0, 0};
    bandRect.anchorMax = {1, 0};
    bandRect.pivot = {0.5f, 0};
    bandRect.sizeDelta = {0, 170};
    UiImage& backdrop = band.AddComponent<UiImage>();
    backdrop.color = {0.55f, 0.1f, 0.08f, 0.94f};
    backdrop.raycastTarget = false;

    GameObject& line = Scene::Current().CreateObject(SaveNotice::kTextName, &band.transform());
    RectTransform& lineRect = line.AddComponent<RectTransform>();
    lineRect.Stretch();
    // On stretched anchors a negative size is an inset: the text area is 40 narrower and 20 lower
    // than the band.
    lineRect.sizeDelta = {-40, -20};
    Text& text = line.AddComponent<Text>();
    text.fontSize = 34;
    text.color = Color::White();
    text.alignment = TextAlignment::MiddleCenter;
    text.raycastTarget = false;
    view.text = &text;
    return view;
}

}  // namespace

void SaveNotice::Attach(Engine& engine) {
    // Shown at the start of the frame after the problem changed: the commit that fails ends a
    // frame, when no object may be created.
    auto view = std::make_shared<NoticeView>();
    auto shown = std::make_shared<std::string>();
    engine.AddHook(FramePhase::FrameStart, [view, shown] {
        const std::string& problem = FrameWrites::Problem();
        // Unchanged text needs no work, unless a problem stands and the banner object is gone;
        // then it is built again.
        if (problem == *shown && (problem.empty() || view->root.Get()))
            return;
        *shown = problem;
        if (!view->root.Get()) {
            if (problem.empty())
                return;
            *view = Build();
        }
        view->text->text = problem;
        view->root->SetActive(!problem.empty());
    });
}

}  // namespace Pelotrix::App
