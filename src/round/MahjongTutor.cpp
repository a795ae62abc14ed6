/*
 * Shows a hint at start and hides it on the first press, saving a flag that later runs check.
 */
#include "round/MahjongTutor.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace Pelotrix {

void MahjongTutor::Awake() {
    // Must precede Update, which dereferences the optional without a check.
    _tutorial.emplace(kKey, false, false, Utils::kDefaultWhenUnreadable);
}

void MahjongTutor::Start() {
    if (!Dismissed()) {
        if (Transform* hint = tutor.Get())
            hint->gameObject().SetActive(true);
    }
}

void MahjongTutor::Update() {
    if (Dismissed() || !Input::GetMouseButtonDown(0))
        return;
    if (Transform* hint = tutor.Get())
        hint->gameObject().SetActive(false);
    _tutorial->SetValue(true);
}

}  // namespace Pelotrix
