#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Laboratory.h"
#include "content/LoadingScreen.h"
#include "content/Placeholders.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, [](Scene& scene) { BuildLoadingScreen(scene); });
    engine.RegisterScene(1, [](Scene& scene) { BuildLaboratory(scene); });
    // Locations whose own content is still to come.
    engine.RegisterScene(2, [](Scene& scene) { BuildPlaceholderLocation(scene, Location::Incubator); });
    engine.RegisterScene(3, [](Scene& scene) { BuildPlaceholderLocation(scene, Location::Nurseling); });
    engine.RegisterScene(4, [](Scene& scene) { BuildPlaceholderLocation(scene, Location::Mahjong); });
    engine.RegisterScene(5, [](Scene& scene) { BuildPlaceholderLocation(scene, Location::Library); });
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
