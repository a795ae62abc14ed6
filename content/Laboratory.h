#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The laboratory (build index 1): tap area, coin display, the four DNA buttons, the DNA
// chain helix, the vibration toggle and the location screen with its notices.
void BuildLaboratory(Scene& scene);

}  // namespace Pelotrix::Content
