#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The loading screen (build index 0): the title fades in and out, then the laboratory opens.
void BuildLoadingScreen(Scene& scene);

}  // namespace Pelotrix::Content
