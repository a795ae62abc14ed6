#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Incubation.h"
#include "content/Laboratory.h"
#include "content/Library.h"
#include "content/LoadingScreen.h"
#include "content/LocationScreen.h"
#include "content/Mahjong.h"
#include "content/NavigationBar.h"
#include "content/Nursery.h"
#include "content/Placeholders.h"
#include "content/Services.h"
#include "content/Settings.h"
#include "content/Sound.h"
#include "content/TutorialOverlays.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/LibraryPopup.h"
#include "shell/MainCanvas.h"
#include "shell/SceneController.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

namespace {

// A game location: the single instances first, then the location's own objects.
template <typename Builder>
SceneBuilder WithServices(Builder build) {
    return [build](Scene& scene) {
        AddPersistentServices(scene);
        AddSound(scene);
        build(scene);
        if (scene.FindObjectOfType<VibrationManager>() == nullptr)
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    };
}

GameObject* Named(Scene& scene, const std::string& name) {
    for (GameObject* object : scene.FindByPrefix(name))
        if (object->name == name)
            return object;
    return nullptr;
}

// The broken-incubator marker is a badge on the bar's incubator button, in every location: it
// never lands under another control, and it points where the repair is.
void MarkBrokenIncubatorOnTheBar(Scene& scene) {
    GameObject* marker = Named(scene, "IncubatorError");
    GameObject* button = Named(scene, SceneController::kIncubatorButtonName);
    if (marker == nullptr || button == nullptr)
        return;
    marker->transform().SetParent(&button->transform(), false);
    if (auto* rect = marker->GetComponent<RectTransform>())
        rect->Place({0, 0}, {6, 6}, {64, 64});
    if (auto* image = marker->GetComponent<UiImage>())
        image->raycastTarget = false;
}

// The pieces every location's main screen carries (the location screen naming it, the coin
// display, the notices, the navigation bar and the library invitation), added on a screen
// above the location's own for the pieces its builder did not make itself; then the settings
// and the first-time hints, each on a canvas of its own.
template <typename Builder>
SceneBuilder WithLocationScreen(Location location, Builder build) {
    return WithServices([location, build](Scene& scene) {
        build(scene);
        MainCanvas* mainCanvas = scene.FindObjectOfType<MainCanvas>();
        if (mainCanvas == nullptr) {
            mainCanvas = &BuildMainCanvas(scene, location);
            mainCanvas->GetComponent<Canvas>()->sortingOrder = 10;
        }
        Transform& root = mainCanvas->transform();
        if (scene.FindActiveByName("CoinsText") == nullptr)
            BuildCoinDisplay(scene, root);
        if (scene.FindActiveByName(SceneController::kLaboratoryButtonName) == nullptr)
            BuildNavigationBar(scene, root, location);
        LockNavigationUnderEggScreen(scene);
        if (scene.FindByPrefix(MainCanvas::kIncubatorsFullName).empty() &&
            scene.FindByPrefix("IncubatorError").empty())
            BuildNotices(scene, *mainCanvas);
        MarkBrokenIncubatorOnTheBar(scene);
        if (scene.FindByPrefix("LibraryPopup").empty())
            mainCanvas->libraryPopup = &BuildLibraryPopup(scene, root);
        BuildSettings(scene);
        AddTutorialOverlays(scene, location);
    });
}

}  // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, WithServices([](Scene& scene) { BuildLoadingScreen(scene); }));
    engine.RegisterScene(
        1, WithLocationScreen(Location::Laboratory, [](Scene& scene) { BuildLaboratory(scene); }));
    engine.RegisterScene(
        2, WithLocationScreen(Location::Incubator, [](Scene& scene) { BuildIncubation(scene); }));
    engine.RegisterScene(3,
                         WithLocationScreen(Location::Nurseling, [](Scene& scene) { BuildNursery(scene); }));
    engine.RegisterScene(4, WithLocationScreen(Location::Mahjong, [](Scene& scene) { BuildMahjong(scene); }));
    engine.RegisterScene(5, WithLocationScreen(Location::Library, [](Scene& scene) { BuildLibrary(scene); }));
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
