#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Math.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class Engine;
class Renderer;

// Builds what each frame shows. Attached once to each engine, it fills one RenderList at the
// engine's render phase: the main camera (posed by the active camera rig), the light and
// ambient colour, every active renderer component, then the overlays other modules register
// (the 2D interface among them). Backends only draw the finished list, so a headless run
// builds exactly what a window would show.
class Graphics {
public:
    using OverlayId = uint64_t;

    // Hooks the engine's render phase and forgets the overlays, the screen-offset source and
    // the camera blend of any earlier engine. Call once per engine, before other modules add
    // their overlays.
    static void Attach(Engine& engine);

    // Called with the frame's list after every renderer has added its items; lower orders run
    // first, equal orders in the order they were added.
    static OverlayId AddOverlay(int order, std::function<void(RenderList&)> draw);
    static void RemoveOverlay(OverlayId id);
    // Where the whole picture is shifted to this frame, in pixels (screen shakes); none clears it.
    static void SetScreenOffsetSource(std::function<Vector2()> source);

    // The list of the latest frame; empty before the first.
    static const RenderList& LastFrame();
    // Builds the frame's list now: the render hook's work, callable by tests without a hook.
    static void FillFrame();

    static size_t rendererCount();

    // Whether the render phase builds the frame's list (on after Attach). A run that draws no
    // frame at all (no window) turns it off and saves the work; LastFrame then keeps the last
    // list built.
    static void SetFillsFrames(bool fills);
    static bool fillsFrames();

private:
    friend class Renderer;
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
};

}  // namespace Pelotrix
