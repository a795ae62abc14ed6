#include "content/Scenes.h"

#include "platform/core/Engine.h"

namespace Pelotrix::Content {

void RegisterScenes(Engine& engine) {
    (void)engine;
}

}  // namespace Pelotrix::Content
