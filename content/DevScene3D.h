#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The 3D half of the development scene: a main camera, a light, a floor, the five shapes
// lit and coloured, a textured crate, a title in 3D text, the four particle effects playing
// and a spinning shape. Objects are named "Dev..." (the camera "Main Camera").
void BuildDevScene3D(Scene& scene);

}  // namespace Pelotrix::Content
