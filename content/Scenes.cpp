#include "content/Scenes.h"

#include "content/DevScene.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(kDevSceneIndex, [](Scene& scene) { BuildDevScene(scene); });
}

}  // namespace Pelotrix::Content
