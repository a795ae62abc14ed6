#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The library (build index 5): the five card slots of the mahjong team above a scrolling list
// with one row of three cards per monster kind.
void BuildLibrary(Scene& scene);

}  // namespace Pelotrix::Content
