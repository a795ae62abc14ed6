#include "platform/ui/UiLayer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Pelotrix {

namespace {

// Closed-interval overlap: a graphic touching its clip's edge can still take a hit there.
bool Touches(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

struct Walker {
    const UiLayer::Visitor& visitor;
    std::vector<const GameObject*> viewports;  // of the scroll rects met on the way down
    std::vector<Transform*> children;          // a stack of the children still to visit

    void Visit(const Transform& transform, const Matrix4x4& parentMatrix, const Rect& parentRect,
               CanvasGroup::State group, bool clipped, Rect clip, bool isRoot) {
        const GameObject& object = transform.gameObject();
        if (!object.activeInHierarchy())
            return;
        Matrix4x4 matrix;
        Rect rect = parentRect;
        const RectTransform* element = nullptr;
        if (isRoot) {
            const Canvas* canvas = object.GetComponent<Canvas>();
            matrix = canvas->ScreenMatrix();
            rect = canvas->rect();
        } else {
            element = object.GetComponent<RectTransform>();
            if (element != nullptr)
                rect = element->ApplyLayout(parentRect);
            matrix = parentMatrix * RectTransform::LocalMatrixOf(transform);
        }
        group = CanvasGroup::Combine(object, group);

        size_t viewportsBefore = viewports.size();
        object.ForEachComponent<ScrollRect>([&](const ScrollRect& scroll) {
            if (!scroll.enabled())
                return;
            const RectTransform* view = scroll.viewRect();
            viewports.push_back(view != nullptr ? &view->gameObject() : &object);
        });
        const Mask* mask = object.GetComponent<Mask>();
        if (mask != nullptr && !mask->enabled())
            mask = nullptr;
        bool clips =
            mask != nullptr || std::find(viewports.begin(), viewports.end(), &object) != viewports.end();

        // Graphics wholly outside their clip would be cut away entirely and cannot be hit: they
        // are neither drawn nor tested. An element's children lie within it, so an element
        // outside its clip is not walked further (its parts lay out when asked for their place).
        bool culled = false;
        Rect own;
        if (clipped || clips) {
            own = RectTransform::BoundsOf(matrix, rect);
            culled = clipped && !Touches(own, clip);
        }
        if (culled && element != nullptr) {
            viewports.resize(viewportsBefore);
            return;
        }
        if (!culled) {
            object.ForEachComponent<Graphic>([&](Graphic& graphic) {
                if (!graphic.enabled())
                    return;
                UiLayer::Node node;
                node.graphic = &graphic;
                node.matrix = matrix;
                node.rect = rect;
                node.alpha = group.alpha;
                node.blocksRaycasts = group.blocksRaycasts;
                node.clipped = clipped;
                node.clip = clip;
                node.drawn = mask == nullptr || mask->showMaskGraphic;
                if (clips) {
                    // A clipping object's own graphic is clipped by its rectangle too.
                    node.clip = clipped ? Rect::Intersection(clip, own) : own;
                    node.clipped = true;
                }
                visitor.graphic(node);
            });
        }
        if (clips) {
            clip = clipped ? Rect::Intersection(clip, own) : own;
            clipped = true;
            if (visitor.pushClip)
                visitor.pushClip(own);
        }
        // Children may be added or reordered by code reached from the visitor: walk a copy, kept
        // on the walker's stack so that no list is made per object.
        size_t first = children.size();
        children.insert(children.end(), transform.children().begin(), transform.children().end());
        size_t last = children.size();
        for (size_t i = first; i < last; ++i)
            Visit(*children[i], matrix, rect, group, clipped, clip, false);
        children.resize(first);
        if (clips && visitor.popClip)
            visitor.popClip();
        viewports.resize(viewportsBefore);
    }
};

// What the render phase's walk met, for the frame's drawing to replay without a second walk.
struct Recording {
    enum class Kind { Graphic, PushClip, PopClip };
    struct Item {
        Kind kind;
        UiLayer::Node node;  // for a graphic
        Rect clip;           // for a pushed clip
    };
    std::vector<Item> items;
    int frame = -1;  // the frame it was made in; -1 once replayed or never made
    bool drawing = true;
};

Recording& GetRecording() {
    static Recording recording;
    return recording;
}

void Record() {
    Recording& r = GetRecording();
    r.items.clear();
    UiLayer::Visitor visitor;
    visitor.graphic = [&r](const UiLayer::Node& node) {
        if (node.drawn)
            r.items.push_back({Recording::Kind::Graphic, node, {}});
    };
    visitor.pushClip = [&r](const Rect& rect) { r.items.push_back({Recording::Kind::PushClip, {}, rect}); };
    visitor.popClip = [&r] { r.items.push_back({Recording::Kind::PopClip, {}, {}}); };
    UiLayer::Walk(visitor);
    r.frame = Time::frameCount();
}

}  // namespace

void UiLayer::Walk(const Visitor& visitor) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        Walker walker{visitor, {}, {}};
        walker.Visit(canvas->transform(), Matrix4x4(), canvas->rect(), CanvasGroup::State{}, false, Rect{},
                     true);
    }
}

void UiLayer::Fill(RenderList& list) {
    Recording& r = GetRecording();
    if (r.frame == Time::frameCount()) {
        r.frame = -1;
        for (const Recording::Item& item : r.items) {
            switch (item.kind) {
                case Recording::Kind::Graphic:
                    item.node.graphic->Draw(
                        UiDrawContext{list, item.node.matrix, item.node.rect, item.node.alpha});
                    break;
                case Recording::Kind::PushClip:
                    list.PushClip(item.clip);
                    break;
                case Recording::Kind::PopClip:
                    list.PopClip();
                    break;
            }
        }
        return;
    }
    Visitor visitor;
    visitor.graphic = [&list](const Node& node) {
        if (node.drawn)
            node.graphic->Draw(UiDrawContext{list, node.matrix, node.rect, node.alpha});
    };
    visitor.pushClip = [&list](const Rect& rect) { list.PushClip(rect); };
    visitor.popClip = [&list] { list.PopClip(); };
    Walk(visitor);
}

// Visits everything, since a later match replaces an earlier one. Clips are tested through the
// node, so the push and pop callbacks stay empty. Points on the rectangle's edges count as hits.
Graphic* UiLayer::Raycast(Vector2 screenPoint) {
    Graphic* top = nullptr;
    Visitor visitor;
    visitor.graphic = [&](const Node& node) {
        if (!node.graphic->raycastTarget || !node.blocksRaycasts)
            return;
        if (node.clipped && !node.clip.Contains(screenPoint))
            return;
        Vector2 local;
        const Rect& r = node.rect;
        if (!RectTransform::ScreenPointToLocal(node.matrix, screenPoint, local) || local.x < r.x ||
            local.x > r.XMax() || local.y < r.y || local.y > r.YMax())
            return;
        top = node.graphic;  // later in the walk is drawn above
    };
    Walk(visitor);
    return top;
}

void UiLayer::Attach(Engine& engine) {
    GetRecording().frame = -1;
    engine.AddHook(FramePhase::Render, [] {
        // The walk that lays out also notes what to draw, so the frame's drawing (Fill, later in
        // the same phase) need not walk again. With nothing to draw there is no walk: an element
        // is laid out when something asks for its place (its rect, a hit test, a query).
        if (Graphics::fillsFrames())
            Record();
    });
}

}  // namespace Pelotrix
