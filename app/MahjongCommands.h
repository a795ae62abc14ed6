#pragma once

namespace Pelotrix::App {

class ScriptRunner;

// Adds the `tiles` query: every live board tile with its name, NAME#K index, kind and whether
// it is open.
void RegisterMahjongCommands(ScriptRunner& runner);

}  // namespace Pelotrix::App
