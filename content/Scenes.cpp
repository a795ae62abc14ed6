#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Incubation.h"
#include "content/Laboratory.h"
#include "content/Library.h"
#include "content/LoadingScreen.h"
#include "content/Services.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {

namespace {

// A game location: the single instances first, then the location's own objects.
template <typename Builder>
SceneBuilder Location(Builder build) {
    return [build](Scene& scene) {
        AddPersistentServices(scene);
        build(scene);
    };
}

}  // namespace

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, Location(BuildLoadingScreen));
    engine.RegisterScene(1, Location(BuildLaboratory));
    engine.RegisterScene(2, Location(BuildIncubation));
    engine.RegisterScene(5, Location(BuildLibrary));
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
