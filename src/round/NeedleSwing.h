#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Animation;
class RectTransform;

// The reward meter's needle stands where its swing's value puts it, measured from the dial's
// left edge: a position written into the transform would be read against the dial's middle.
class NeedleSwing : public Component {
public:
    // The swing's float track that carries the needle's place on the dial.
    static inline const std::string kPlace = "NeedleX";

    Ref<Animation> swing;
    Ref<RectTransform> needle;

protected:
    void LateUpdate() override;
};

}  // namespace Pelotrix
