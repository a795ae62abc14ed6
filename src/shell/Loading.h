#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class SkeletonAnimation;

// The loading screen's hand-over: the first animation its skeleton completes opens the
// laboratory.
class Loading : public Component {
public:
    static constexpr int LaboratoryIndex = 1;

    Ref<SkeletonAnimation> skeletonAnimation;  // the object's own player, taken at start

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SkeletonAnimationOnComplete(const std::string& animation);

    // A handler id rather than a Subscription: the event belongs to the player, which may be
    // freed before this component.
    HandlerId _complete = 0;
    bool _laboratoryRequested = false;
};

}  // namespace Pelotrix
