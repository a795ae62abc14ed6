#pragma once

namespace Pelotrix::App {

class ScriptRunner;

// Adds the `hint` query: what the first-time hints of the location show the player now (the
// overlays on screen, the objects their hands point at, as NAME or NAME#K, and the navigation
// button that pulses), so a script can follow the hints the way a new player does.
void RegisterTutorialCommands(ScriptRunner& runner);

}  // namespace Pelotrix::App
