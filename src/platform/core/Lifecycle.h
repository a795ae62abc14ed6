#pragma once

#include <optional>

namespace Pelotrix {

// Where a component is in its life. Whether it wants to be enabled and whether its destruction
// has been requested are wishes kept beside the phase: they decide which step the scene takes next.
enum class LifecyclePhase {
    Created,     // attached; Awake has not run
    Awoken,      // Awake has run; not active and enabled, and never started
    Enabled,     // OnEnable has run; Start has not
    Started,     // OnEnable and Start have run
    Disabled,    // OnDisable has run after Start; enabling it again gives no second Start
    Destroying,  // its own destruction is running its callbacks; nothing brings it back
    Destroyed,   // OnDestroy has run; still found by look-ups until it is released
    Dead,        // freed at the next compaction; no hook runs again
};

// What the scene does to a component; each step either moves it to one next phase or is refused.
enum class LifecycleStep {
    Awake,         // before Awake runs
    Enable,        // before OnEnable runs
    Start,         // before Start runs
    Disable,       // before OnDisable runs
    BeginDestroy,  // a component destroyed on its own, before its callbacks run
    Destroy,       // before OnDestroy runs; it must not be active and enabled then
    Release,       // after its callbacks, or when it is freed without any
};

// The one table of transitions: the phase `step` leads to from `from`, or nothing when refused.
constexpr std::optional<LifecyclePhase> NextLifecyclePhase(LifecyclePhase from, LifecycleStep step) {
    using P = LifecyclePhase;
    switch (step) {
        case LifecycleStep::Awake:
            if (from == P::Created)
                return P::Awoken;
            break;
        case LifecycleStep::Enable:
            if (from == P::Awoken)
                return P::Enabled;
            if (from == P::Disabled)
                return P::Started;
            break;
        case LifecycleStep::Start:
            if (from == P::Enabled)
                return P::Started;
            break;
        case LifecycleStep::Disable:
            if (from == P::Enabled)
                return P::Awoken;
            if (from == P::Started)
                return P::Disabled;
            break;
        case LifecycleStep::BeginDestroy:
            if (from == P::Awoken || from == P::Enabled || from == P::Started || from == P::Disabled)
                return P::Destroying;
            break;
        case LifecycleStep::Destroy:
            if (from == P::Awoken || from == P::Disabled || from == P::Destroying)
                return P::Destroyed;
            break;
        case LifecycleStep::Release:
            if (from != P::Dead)
                return P::Dead;
            break;
    }
    return std::nullopt;
}

// OnEnable has run and OnDisable has not run since.
constexpr bool IsActiveAndEnabled(LifecyclePhase phase) {
    return phase == LifecyclePhase::Enabled || phase == LifecyclePhase::Started;
}

// Awake has run and the component has not been released.
constexpr bool IsAwoken(LifecyclePhase phase) {
    return phase != LifecyclePhase::Created && phase != LifecyclePhase::Dead;
}

}  // namespace Pelotrix
