#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Incubation.h"
#include "content/Laboratory.h"
#include "content/Library.h"
#include "content/LoadingScreen.h"
#include "content/Placeholders.h"
#include "content/Services.h"
#include "platform/core/Engine.h"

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

}  // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, WithServices([](Scene& scene) { BuildLoadingScreen(scene); }));
    engine.RegisterScene(1, WithServices([](Scene& scene) { BuildLaboratory(scene); }));
    engine.RegisterScene(2, WithServices([](Scene& scene) { BuildIncubation(scene); }));
    // Locations whose own content is still to come.
    engine.RegisterScene(
        3, WithServices([](Scene& scene) { BuildPlaceholderLocation(scene, Location::Nurseling); }));
    engine.RegisterScene(
        4, WithServices([](Scene& scene) { BuildPlaceholderLocation(scene, Location::Mahjong); }));
    engine.RegisterScene(5, WithServices([](Scene& scene) { BuildLibrary(scene); }));
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
