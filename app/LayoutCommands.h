#pragma once

#include <nlohmann/json.hpp>

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::App {

class ScriptRunner;

// Every visible interface element, in drawing order (bottom first), in window pixels with the
// origin at the top left: {"layout":[{"name":ADDRESS,"kind":"text"|"button"|"image"|"panel",
// "rect":[x,y,w,h],"text_px":H,"taps":bool,"owner":ADDRESS},...]}. A name is the element's
// object as a `NAME#K` argument names it; the owner is the nearest listed ancestor, else the
// root canvas. A text's rectangle is the box its glyphs cover, its text_px the drawn size.
nlohmann::ordered_json LayoutQuery(const Scene& scene);

// Adds the `layout` query and the `round-end win|lose` action (the round's result screen now).
void RegisterLayoutCommands(ScriptRunner& runner);

}  // namespace Pelotrix::App
