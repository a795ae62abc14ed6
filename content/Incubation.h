#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The incubator location (build index 2): four incubators with their time displays, the
// repair popup, the rising time labels, the location's notices and the hatch screen that a
// ready incubator opens. The scene's common services (AddPersistentServices) are built
// before it.
void BuildIncubation(Scene& scene);

}  // namespace Pelotrix::Content
