/*
 * Holds one shared State and rebuilds its RenderList from scratch on each FillFrame. Renderers
 * enter and leave the state through their own OnEnable and OnDisable, while overlays and the
 * screen offset arrive as callbacks. FillFrame goes from defaults to camera, light, offset,
 * renderers and overlays in that order, so a later stage can build on what earlier ones left in
 * the list. Exceptions from the offset source, renderers and overlays are logged and the frame
 * goes on.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace Pelotrix {

namespace {

// Held by shared_ptr so that the copy FillFrame iterates keeps the callback alive, even when an
// overlay removes itself while it is drawing.
struct Overlay {
    Graphics::OverlayId id;
    int order;
    std::function<void(RenderList&)> draw;
    bool removed = false;
};

struct State {
    RenderList frame;
    Detail::EnabledSet<Renderer> renderers;
    // Kept sorted by order; insertion keeps equal orders in the order they were added.
    std::vector<std::shared_ptr<Overlay>> overlays;
    // Attach leaves this counter alone, so an id kept from an earlier engine cannot match an
    // overlay added later.
    Graphics::OverlayId nextOverlay = 1;
    std::function<Vector2()> screenOffset;
    Detail::CameraRigDriver rigs;
    bool fillsFrames = true;
};

// A function-local static is built on the first call, so a renderer can register before any engine
// is attached.
State& GetState() {
    static State state;
    return state;
}

}  // namespace

void Renderer::OnEnable() {
    Graphics::Register(*this);
}

void Renderer::OnDisable() {
    Graphics::Unregister(*this);
}

void Graphics::Attach(Engine& engine) {
    State& s = GetState();
    s.frame = RenderList();
    s.overlays.clear();
    s.screenOffset = nullptr;
    s.rigs.Reset();
    s.renderers.Prune();
    s.fillsFrames = true;
    // The flag is read each time the hook runs, so SetFillsFrames takes effect without adding or
    // removing a hook.
    engine.AddHook(FramePhase::Render, [] {
        if (GetState().fillsFrames)
            FillFrame();
    });
}

void Graphics::SetFillsFrames(bool fills) {
    GetState().fillsFrames = fills;
}

bool Graphics::fillsFrames() {
    return GetState().fillsFrames;
}

Graphics::OverlayId Graphics::AddOverlay(int order, std::function<void(RenderList&)> draw) {
    State& s = GetState();
    auto overlay = std::make_shared<Overlay>(Overlay{s.nextOverlay++, order, std::move(draw)});
    // upper_bound finds the first overlay with a greater order, which puts a new one behind its
    // equals: adding 10 to 0, 10, 20 inserts at index 2.
    auto at = std::upper_bound(s.overlays.begin(), s.overlays.end(), order,
                               [](int o, const std::shared_ptr<Overlay>& item) { return o < item->order; });
    s.overlays.insert(at, overlay);
    return overlay->id;
}

void Graphics::RemoveOverlay(OverlayId id) {
    State& s = GetState();
    // Marking comes before erasing because FillFrame may be walking a copy that shares these
    // objects; the flag is what makes it skip them. An unknown id changes nothing.
    for (auto& overlay : s.overlays)
        if (overlay->id == id)
            overlay->removed = true;
    std::erase_if(s.overlays, [](const auto& overlay) { return overlay->removed; });
}

void Graphics::SetScreenOffsetSource(std::function<Vector2()> source) {
    GetState().screenOffset = std::move(source);
}

const RenderList& Graphics::LastFrame() {
    return GetState().frame;
}

size_t Graphics::rendererCount() {
    return GetState().renderers.Size();
}

void Graphics::Register(Renderer& renderer) {
    GetState().renderers.Add(renderer);
}

void Graphics::Unregister(Renderer& renderer) {
    GetState().renderers.Remove(renderer);
}

void Graphics::FillFrame() {
    State& s = GetState();
    RenderList& list = s.frame;
    // Defaults for whatever no component sets this frame; the item vectors keep their capacity.
    list.Clear();
    list.clearColor = RenderList().clearColor;
    list.camera = CameraState();
    list.light = DirectionalLight();
    list.ambient = RenderList().ambient;
    list.screenOffset = Vector2();

    if (Camera* camera = Camera::main()) {
        // The rigs must run before State() is read, or the list would carry the pose from before
        // this frame's move.
        s.rigs.Drive(*camera, Time::unscaledTimeAsDouble());
        list.camera = camera->State();
        list.clearColor = camera->backgroundColor;
    }
    if (Light* light = Light::main()) {
        list.light.direction = light->transform().forward();
        list.light.color = light->color;
        list.light.intensity = light->intensity;
        list.ambient = light->ambientColor;
    }
    if (s.screenOffset) {
        try {
            // If the source throws, the assignment does not happen and the zero offset set above
            // stays.
            list.screenOffset = s.screenOffset();
        } catch (...) {
            Debug::LogError("Exception in the screen offset source: " +
                            Detail::DescribeException(std::current_exception()));
        }
    }

    // One faulty renderer or overlay loses its own items only. Renderers only read where
    // things are, so each world transform is checked once for all of them.
    {
        // The enclosing block ends this scope before the overlays run, since those are arbitrary
        // callbacks.
        Transform::StillScope still;
        for (const auto& member : s.renderers.Snapshot()) {
            Renderer* renderer = member.component.Get();
            if (renderer == nullptr || !renderer->isActiveAndEnabled())
                continue;
            try {
                // Items appended before an exception stay in the list; the loop then goes on with
                // the next renderer.
                renderer->AppendTo(list);
            } catch (...) {
                Detail::LogCallbackException(*renderer, "AppendTo", std::current_exception());
            }
        }
    }
    // A snapshot: overlays may add or remove overlays while they draw.
    std::vector<std::shared_ptr<Overlay>> overlays = s.overlays;
    // An overlay added during this loop first draws in the next frame, while one removed before
    // its turn is skipped.
    for (const auto& overlay : overlays) {
        if (overlay->removed)
            continue;
        try {
            overlay->draw(list);
        } catch (...) {
            Debug::LogError("Exception in render overlay: " +
                            Detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace Pelotrix
