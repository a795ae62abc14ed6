/*
 * Copies the clip's track value to the needle while it plays; afterwards the needle keeps its last
 * place.
 */
#include "round/NeedleSwing.h"

#include "platform/animation/Animation.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

void NeedleSwing::LateUpdate() {
    Animation* clip = swing.Get();
    RectTransform* rect = needle.Get();
    if (clip != nullptr && rect != nullptr && clip->isPlaying())
        rect->anchoredPosition.x = clip->GetFloat(kPlace);
}

}  // namespace Pelotrix
