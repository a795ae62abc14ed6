#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The loading screen (build index 0): the egg and the title play their intro, and its end
// opens the laboratory.
void BuildLoadingScreen(Scene& scene);

}  // namespace Pelotrix::Content
