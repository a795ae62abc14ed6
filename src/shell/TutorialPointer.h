#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {
class Camera;
class RectTransform;
}  // namespace Pelotrix

namespace Pelotrix::UI {

// The pointing hand of a hint overlay. Its fingertip (the hand's pivot) follows the first
// target on screen, an interface element or a 3D object, tapping at it; with a second target
// it glides from the first to the second, as a drag. Without a target on screen the hand is
// hidden and the overlay's instruction stands alone.
class TutorialPointer : public Component {
public:
    Ref<RectTransform> hand;
    std::vector<Ref<GameObject>> targets;
    // Picks the targets when the overlay is shown, again at once while none was found or one
    // of them has gone (the tiles of a board still being dealt, a monster merged away), and
    // every `rechooseSeconds` while shown (a screen opened over the target); null keeps
    // `targets`.
    std::function<std::vector<GameObject*>()> chooseTargets;
    float rechooseSeconds = 0.5f;
    // The overlay's instruction, if it has one. While one of `coveringScreens` is up it is
    // hidden: such a screen gives its own instruction, which the hand may still point at.
    Ref<GameObject> band;
    std::vector<Ref<GameObject>> coveringScreens;
    float tapDepth = 28;  // how far the fingertip draws back between taps, canvas units
    // An area the hand keeps off (the navigation bar): a hand that would hang over it from an
    // element's lower corner points down at the element's upper corner instead, drawn with
    // `downTexture` (the hand's picture mirrored top to bottom, its fingertip at the bottom).
    Ref<RectTransform> keepClear;
    TextureId upTexture = kNoTexture;
    TextureId downTexture = kNoTexture;
    float cycleSeconds = 1.2f;

    // Where an object is on screen (framebuffer pixels), if it is: an element's centre, or a
    // 3D object's position through `camera`.
    static std::optional<Vector2> ScreenPointOf(const GameObject& object, const Camera* camera);

protected:
    void OnEnable() override;  // picks the targets and the camera
    void LateUpdate() override;

private:
    void ChooseTargets();
    bool TargetsLive() const;
    void Follow();
    void Reveal(const GameObject& target);
    void ShowBand();
    // Whether the hand, its fingertip at `tip` (screen pixels) and hanging below it, would
    // cover `keepClear`.
    bool HangsOverKeptClear(const RectTransform& handRect, Vector2 tip) const;
    void ShowPointingDown(RectTransform& handRect, bool down);

    Ref<Camera> _camera;
    float _phase = 0;
    float _sinceChosen = 0;
    Ref<GameObject> _revealed;  // the target last scrolled into view
    bool _pointingDown = false;
};

}  // namespace Pelotrix::UI
