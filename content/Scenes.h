#pragma once

namespace Pelotrix {
class Engine;
}

namespace Pelotrix::Content {

// Registers every location of the game by its build index.
void RegisterScenes(Engine& engine);

}  // namespace Pelotrix::Content
