/*
 * Walks the interface tree from each root canvas downwards and hands the enabled graphics of
 * active objects to a visitor with their matrix, rectangle, alpha and clip. Fill uses the walk to
 * write draw commands, Raycast to find what lies under a point, and Attach runs it with a visitor
 * that does nothing, for the layout done on the way. The state passed down is copied at each
 * level, so a branch cannot affect its siblings; only the list of viewports is shared, and each
 * visit cuts it back on leaving.
 */
#include "platform/ui/UiLayer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Pelotrix {

namespace {

struct Walker {
    const UiLayer::Visitor& visitor;
    std::vector<const GameObject*> viewports;  // of the scroll rects met on the way down

    void Visit(const Transform& transform, const Matrix4x4& parentMatrix, const Rect& parentRect,
               CanvasGroup::State group, bool clipped, Rect clip, bool isRoot) {
        const GameObject& object = transform.gameObject();
        if (!object.activeInHierarchy())
            return;
        Matrix4x4 matrix;
        Rect rect = parentRect;
        if (isRoot) {
            const Canvas* canvas = object.GetComponent<Canvas>();
            matrix = canvas->ScreenMatrix();
            rect = canvas->rect();
        } else {
            // ApplyLayout has to run before the local matrix is read below, as it settles the
            // element's place. Objects without a RectTransform pass on their parent's rectangle.
            if (const auto* element = object.GetComponent<RectTransform>())
                rect = element->ApplyLayout(parentRect);
            matrix = parentMatrix * RectTransform::LocalMatrixOf(transform);
        }
        group = CanvasGroup::Combine(object, group);

        size_t viewportsBefore = viewports.size();
        // A viewport may be a descendant of the scroll rect's object, so it is noted here and
        // recognised when the walk reaches it. Without a view the object itself is the viewport.
        for (const ScrollRect* scroll : object.GetComponents<ScrollRect>()) {
            if (!scroll->enabled())
                continue;
            const RectTransform* view = scroll->viewRect();
            viewports.push_back(view != nullptr ? &view->gameObject() : &object);
        }
        const Mask* mask = object.GetComponent<Mask>();
        if (mask != nullptr && !mask->enabled())
            mask = nullptr;
        bool clips =
            mask != nullptr || std::find(viewports.begin(), viewports.end(), &object) != viewports.end();

        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled())
                continue;
            UiLayer::Node node;
            node.graphic = graphic;
            node.matrix = matrix;
            node.rect = rect;
            node.alpha = group.alpha;
            node.blocksRaycasts = group.blocksRaycasts;
            node.clipped = clipped;
            node.clip = clip;
            // A hidden mask graphic is still visited, so it can be hit though it is not drawn.
            node.drawn = mask == nullptr || mask->showMaskGraphic;
            if (clips) {
                // A clipping object's own graphic is clipped by its rectangle too.
                Rect own = RectTransform::BoundsOf(matrix, rect);
                node.clip = clipped ? Rect::Intersection(clip, own) : own;
                node.clipped = true;
            }
            visitor.graphic(node);
        }
        if (clips) {
            Rect own = RectTransform::BoundsOf(matrix, rect);
            clip = clipped ? Rect::Intersection(clip, own) : own;
            clipped = true;
            // The visitor gets the object's own box, not the intersection, so whoever handles the
            // commands must combine nested boxes. The clip opens after the object's own graphics
            // and closes after its children.
            if (visitor.pushClip)
                visitor.pushClip(own);
        }
        // Children may be added or reordered by code reached from the visitor: walk a copy.
        std::vector<Transform*> children = transform.children();
        for (const Transform* child : children)
            Visit(*child, matrix, rect, group, clipped, clip, false);
        if (clips && visitor.popClip)
            visitor.popClip();
        viewports.resize(viewportsBefore);
    }
};

}  // namespace

void UiLayer::Walk(const Visitor& visitor) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        Walker walker{visitor, {}};
        walker.Visit(canvas->transform(), Matrix4x4(), canvas->rect(), CanvasGroup::State{}, false, Rect{},
                     true);
    }
}

void UiLayer::Fill(RenderList& list) {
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
    // The graphic callback must be callable because the walk calls it unchecked; the clip
    // callbacks are tested first and may be null.
    engine.AddHook(FramePhase::Render, [] { Walk(Visitor{[](const Node&) {}, nullptr, nullptr}); });
}

}  // namespace Pelotrix
