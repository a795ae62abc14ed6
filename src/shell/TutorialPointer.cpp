#include "shell/TutorialPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::UI {

std::optional<Vector2> TutorialPointer::ScreenPointOf(const GameObject& object, const Camera* camera) {
    if (!object.activeInHierarchy())
        return std::nullopt;
    // Elements on a canvas give their own screen rectangle; the camera matters only for the other
    // objects.
    if (const auto* element = object.GetComponent<RectTransform>(); element != nullptr && element->canvas())
        return element->ScreenRect().Center();
    if (camera == nullptr)
        return std::nullopt;
    Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
    // Written as a negation so that a NaN depth is rejected as well.
    if (!(screen.z > 0))
        return std::nullopt;  // behind the camera
    return Vector2{screen.x, screen.y};
}

void TutorialPointer::ChooseTargets() {
    _sinceChosen = 0;
    targets.clear();
    for (GameObject* object : chooseTargets())
        targets.emplace_back(object);
}

void TutorialPointer::Reveal(const GameObject& target) {
    // A target in a scrolled list that lies (partly) outside the list's view is scrolled into
    // it once, when it is chosen: the hand must point at something the player sees.
    const auto* element = target.GetComponent<RectTransform>();
    ScrollRect* scroll = nullptr;
    for (const Transform* at = target.transform().parent(); at != nullptr && scroll == nullptr;
         at = at->parent())
        scroll = at->gameObject().GetComponent<ScrollRect>();
    if (element == nullptr || scroll == nullptr || scroll->isDragging())
        return;
    RectTransform* content = scroll->content.Get();
    const RectTransform* view = scroll->viewRect();
    if (content == nullptr || view == nullptr)
        return;
    Rect box = element->ScreenRect(), shown = view->ScreenRect();
    float shift = 0;  // framebuffer pixels, downwards
    if (box.y < shown.y)
        shift = shown.y - box.y;
    else if (box.YMax() > shown.YMax())
        shift = std::max(shown.YMax() - box.YMax(), shown.y - box.y);
    if (shift == 0)
        return;
    const Rect viewLocal = view->rect();
    const float pixelsPerUnit = viewLocal.height > 0 ? shown.height / viewLocal.height : 1;
    content->anchoredPosition.y += shift / pixelsPerUnit;
    scroll->StopMovement();
}

bool TutorialPointer::TargetsLive() const {
    // An empty list counts as not live, so while the chooser finds nothing it is asked again on
    // each update.
    if (targets.empty())
        return false;
    for (const Ref<GameObject>& target : targets) {
        const GameObject* object = target.Get();
        if (object == nullptr || !object->activeInHierarchy())
            return false;
    }
    return true;
}

void TutorialPointer::OnEnable() {
    if (chooseTargets)
        ChooseTargets();
    _camera = Camera::main();
    _phase = 0;
    ShowBand();
    Follow();
}

void TutorialPointer::LateUpdate() {
    if (chooseTargets) {
        _sinceChosen += Time::unscaledDeltaTime();
        if (!TargetsLive() || _sinceChosen >= rechooseSeconds)
            ChooseTargets();
    }
    if (cycleSeconds > 0)
        _phase = std::fmod(_phase + Time::unscaledDeltaTime() / cycleSeconds, 1.0f);
    ShowBand();
    Follow();
}

void TutorialPointer::ShowBand() {
    GameObject* instruction = band.Get();
    if (instruction == nullptr)
        return;
    bool covered = false;
    for (const Ref<GameObject>& screen : coveringScreens)
        if (const GameObject* object = screen.Get(); object != nullptr && object->activeInHierarchy())
            covered = true;
    if (instruction->activeSelf() == covered)
        instruction->SetActive(!covered);
}

void TutorialPointer::Follow() {
    RectTransform* handRect = hand.Get();
    if (handRect == nullptr)
        return;
    auto* parent = handRect->transform().parent() != nullptr
                       ? handRect->transform().parent()->gameObject().GetComponent<RectTransform>()
                       : nullptr;
    if (targets.size() == 1 && targets[0] && targets[0].Get() != _revealed.Get()) {
        _revealed = targets[0];
        Reveal(*targets[0]);
    }
    std::optional<Vector2> from, to;
    bool pointDown = false;
    if (!targets.empty() && targets[0])
        from = ScreenPointOf(*targets[0], _camera.Get());
    if (targets.size() > 1 && targets[1])
        to = ScreenPointOf(*targets[1], _camera.Get());
    if (!to && from) {
        // A tap on an interface element: the fingertip rests near its lower right corner, so
        // the hand hangs beside what it points at instead of over its caption or number.
        if (const auto* element = targets[0]->GetComponent<RectTransform>()) {
            Rect box = element->ScreenRect();
            // An area as large as the screen (tap anywhere) keeps the hand in its middle.
            if (box.width > 0 && box.height > 0 &&
                box.width * box.height < 0.4f * Screen::size().x * Screen::size().y) {
                from = Vector2{box.x + box.width * 0.94f, box.y + box.height * 0.88f};
                pointDown = HangsOverKeptClear(*handRect, *from);
                if (pointDown)
                    from = Vector2{box.x + box.width * 0.94f, box.y + box.height * 0.12f};
            }
        }
    }
    ShowPointingDown(*handRect, pointDown);
    Vector2 local;
    if (parent == nullptr || !from || !parent->ScreenPointToLocal(*from, local)) {
        handRect->gameObject().SetActive(false);
        return;
    }
    handRect->gameObject().SetActive(true);
    Vector2 offset{0, 0};
    Vector2 end;
    if (to && parent->ScreenPointToLocal(*to, end)) {
        // A drag: press at the first target, glide over most of the cycle, lift at the second.
        float t = std::fmin(_phase / 0.8f, 1.0f);
        float eased = t * t * (3 - 2 * t);
        local = {local.x + (end.x - local.x) * eased, local.y + (end.y - local.y) * eased};
    } else {
        // A tap: the fingertip rests on the target and draws back (away from it) in between.
        offset.y = tapDepth * std::fabs(std::sin(_phase * 3.14159265f)) * (_pointingDown ? -1.0f : 1.0f);
    }
    // The hand's anchors sit at one point of the parent's rectangle.
    Rect area = parent->rect();
    Vector2 anchor{area.x + area.width * handRect->anchorMin.x, area.y + area.height * handRect->anchorMin.y};
    handRect->anchoredPosition = {local.x - anchor.x + offset.x, local.y - anchor.y + offset.y};
}

bool TutorialPointer::HangsOverKeptClear(const RectTransform& handRect, Vector2 tip) const {
    const RectTransform* area = keepClear.Get();
    if (area == nullptr || !area->gameObject().activeInHierarchy() || downTexture == kNoTexture)
        return false;
    Rect hand = handRect.ScreenRect();
    Rect shown{tip.x - hand.width * handRect.pivot.x, tip.y, hand.width, hand.height};
    return shown.Overlaps(area->ScreenRect());
}

void TutorialPointer::ShowPointingDown(RectTransform& handRect, bool down) {
    if (down == _pointingDown)
        return;
    _pointingDown = down;
    handRect.pivot.y = down ? 1.0f : 0.0f;
    if (auto* picture = handRect.gameObject().GetComponent<UiImage>())
        picture->texture = down ? downTexture : upTexture;
}

}  // namespace Pelotrix::UI
