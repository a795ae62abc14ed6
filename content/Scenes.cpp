#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Incubation.h"
#include "content/Laboratory.h"
#include "content/Library.h"
#include "content/LoadingScreen.h"
#include "content/Mahjong.h"
#include "content/NavigationBar.h"
#include "content/Placeholders.h"
#include "content/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix::Content {

namespace {

// A game location: the single instances first, then the location's own objects.
template <typename Builder>
SceneBuilder WithServices(Builder build) {
    return [build](Scene& scene) {
        AddPersistentServices(scene);
        build(scene);
    };
}

// A location whose builder has no navigation bar of its own gets one on a canvas above its
// screens, so the player can always move on.
template <typename Builder>
SceneBuilder WithBar(Location location, Builder build) {
    return WithServices([location, build](Scene& scene) {
        build(scene);
        if (scene.FindActiveByName("LaboratoryButton") != nullptr)
            return;
        GameObject& canvasObject = scene.CreateObject("NavigationCanvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>().sortingOrder = 10;
        BuildNavigationBar(scene, canvasObject.transform(), location);
    });
}

}  // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, WithServices([](Scene& scene) { BuildLoadingScreen(scene); }));
    engine.RegisterScene(1, WithServices([](Scene& scene) { BuildLaboratory(scene); }));
    engine.RegisterScene(2, WithBar(Location::Incubator, [](Scene& scene) { BuildIncubation(scene); }));
    // Locations whose own content is still to come.
    engine.RegisterScene(
        3, WithServices([](Scene& scene) { BuildPlaceholderLocation(scene, Location::Nurseling); }));
    engine.RegisterScene(4, WithBar(Location::Mahjong, [](Scene& scene) { BuildMahjong(scene); }));
    engine.RegisterScene(5, WithBar(Location::Library, [](Scene& scene) { BuildLibrary(scene); }));
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
