#pragma once

#include <functional>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class Engine;
class GameObject;
class Graphic;

// The 2D interface as a whole: every enabled root canvas, by sorting order, and below each
// its active objects in hierarchy order (parents before children, siblings in order). The
// same walk draws the interface and finds what the pointer hits, so what is drawn on top is
// what is hit first.
class UiLayer {
public:
    // One graphic as the walk meets it.
    struct Node {
        Graphic* graphic = nullptr;
        Matrix4x4 matrix;  // local space to framebuffer pixels
        Rect rect;         // local rectangle, relative to the pivot
        float alpha = 1;   // product of the groups above
        bool blocksRaycasts = true;
        bool clipped = false;  // under a mask or viewport
        Rect clip;             // the framebuffer box it is clipped to, when clipped
        bool drawn = true;     // false for a mask that hides its own graphic
    };
    struct Visitor {
        std::function<void(const Node&)> graphic;
        std::function<void(const Rect&)> pushClip;
        std::function<void()> popClip;
    };
    static void Walk(const Visitor& visitor);

    // Appends the interface's quads, texts and clip commands to the list, bottom first. In the
    // render phase of an attached engine this replays what the phase's layout walk met.
    static void Fill(RenderList& list);
    // The top-most graphic under the point that takes pointer hits (raycastTarget on, every
    // group above blocking, inside every clip), or null.
    static Graphic* Raycast(Vector2 screenPoint);

    // Lays out every element once per frame (at the render phase) while frames are drawn
    // (Graphics::fillsFrames), so Transforms of the interface hold their places for code that
    // reads them. Drawing is done by whoever owns the render list, through Fill, from what that
    // walk met. A run that draws nothing walks nothing: each element is laid out when its place
    // is asked for (RectTransform::rect and what builds on it, Raycast, Walk).
    static void Attach(Engine& engine);
};

}  // namespace Pelotrix
