#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The library (build index 5): the five card slots of the mahjong team above a scrolling list
// with one row of three cards per monster kind. The scene's common services
// (AddPersistentServices) are built before it.
void BuildLibrary(Scene& scene);

}  // namespace Pelotrix::Content
