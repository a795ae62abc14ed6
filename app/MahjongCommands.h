#pragma once

#include <nlohmann/json.hpp>

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::App {

class ScriptRunner;

// Every live tile of the scene with the index a `NAME#K` argument gives it, its kind and
// whether it is open: {"tiles":[...]}.
nlohmann::ordered_json TilesQuery(const Scene& scene);

// Adds the `tiles` query: every live board tile with its name, NAME#K index, kind and whether
// it is open.
void RegisterMahjongCommands(ScriptRunner& runner);

}  // namespace Pelotrix::App
