#pragma once

#include <vector>

#include "incubation/Incubator.h"
#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix::Incubator {

// Treats the location's incubators as a group: places the egg the laboratory handed over,
// applies the scheduled crashes, and shortens every counting incubator for a time reward.
class IncubatorsController : public Component {
public:
    // First in hierarchy order holding no egg, whatever its state; null if all hold one.
    Incubator* GetFreeIncubator() const;
    // First in hierarchy order that is not broken; null if all are.
    Incubator* GetFixedIncubator() const;
    void CrashIncubator();
    void SubtractTimers();
    // A rewarded video paid out; only the SubtractTime kind is the controller's.
    void RWButtonOnOnRWPressed(RWType obj);

    const std::vector<Ref<Incubator>>& Incubators() const { return _incubators; }

protected:
    void Awake() override;  // gathers the incubators among the children, once
    void OnEnable() override;
    void OnDisable() override;
    // After every incubator has restored itself: the handed-over egg, then pending crashes.
    void Start() override;

private:
    std::vector<Ref<Incubator>> _incubators;
    Subscription _crashed;
    Subscription _rewarded;
};

}  // namespace Pelotrix::Incubator
