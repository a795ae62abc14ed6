#include "shell/UIIncomeParticlePool.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

namespace {

// A label's rectangle in its parent's space when it stands at `centre`.
Rect LabelRect(Vector3 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

}  // namespace

void UIIncomeParticlePool::Start() {
    pool.emplace(spherePrefab, poolCount, &transform());
    pool->AutoExpand = autoExpand;
}

void UIIncomeParticlePool::SpawnParticle(const std::string& text) {
    if (!pool)
        return;
    UIIncomeParticle& label = pool->GetFreeElement();
    label.MoveUpFrom(text, FreePlace(label, label.PointerPosition()));
}

// Every label rises alike, so two that are apart when the second starts stay apart.
Vector3 UIIncomeParticlePool::FreePlace(const UIIncomeParticle& label, Vector3 wanted) const {
    const RectTransform* own = label.rectTransform.Get();
    if (own == nullptr)
        return wanted;
    Vector2 size = own->rect().Size();
    std::vector<Rect> shown;
    for (const Ref<UIIncomeParticle>& other : pool->pool) {
        if (other && other.Get() != &label && other->gameObject().activeSelf())
            shown.push_back(LabelRect(other->transform().localPosition, size));
    }
    const auto* area = GetComponent<RectTransform>();
    Rect bounds = area != nullptr ? area->rect() : Rect{};
    if (area != nullptr && bounds.width >= size.x) {
        // Kept inside horizontally; the labels rise, so the bottom edge is left alone.
        wanted.x = std::clamp(wanted.x, bounds.x + size.x / 2, bounds.XMax() - size.x / 2);
    }
    // Gaps of a tenth of a label between neighbours; rows go up from the pointer, the way the
    // labels rise, clear of what lies under the finger.
    Vector2 step = size * 1.1f;
    for (int row = 0; row < 8; ++row) {
        for (float column : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f}) {
            Vector3 place = wanted + Vector3(column * step.x, -row * step.y, 0);
            Rect candidate = LabelRect(place, size);
            if (area != nullptr &&
                (candidate.x < bounds.x || candidate.XMax() > bounds.XMax() || candidate.y < bounds.y))
                continue;
            bool free = true;
            for (const Rect& taken : shown)
                free = free && !candidate.Overlaps(taken);
            if (free)
                return place;
        }
    }
    return wanted;
}

}  // namespace Pelotrix
