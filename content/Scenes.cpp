#include "content/Scenes.h"

#include "content/DevScene.h"
#include "content/Laboratory.h"
#include "content/LoadingScreen.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, [](Scene& scene) { BuildLoadingScreen(scene); });
    engine.RegisterScene(1, [](Scene& scene) { BuildLaboratory(scene); });
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
