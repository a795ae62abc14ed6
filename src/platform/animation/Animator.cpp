/*
 * Runs a state machine over animation clips. Each step takes at most one transition, advances the
 * playback through chained states up to a limit, then writes the pose once. Play, transitions,
 * chained states and the default state all go through Enter, which sets the current state and its
 * playback before it runs the entry callbacks. Those callbacks may call back into the animator, so
 * what is needed across them is copied first.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Pelotrix {

namespace {
// States that end within one step and lead on to the next; beyond this a step stops there.
constexpr int kMaxStatesPerStep = 64;
}  // namespace

AnimatorState& Animator::AddState(AnimationClip clip, std::string nextState) {
    std::string name = clip.name;
    if (_states.empty() && defaultState.empty())
        defaultState = name;
    AnimatorState& state = _states[name];
    state.clip = std::move(clip);
    state.nextState = std::move(nextState);
    // The playback's position belongs to the clip just replaced, so it starts over on the new one.
    // This bypasses Enter, so no entry callbacks run.
    if (_current == name)
        _playback.Start(&state.clip);
    return state;
}

AnimatorState* Animator::FindState(const std::string& name) {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : &it->second;
}

// The states named here may be added later: Holds passes over a transition whose target does not
// exist yet. One without a condition would hold whenever its source state is current, so it is
// refused.
void Animator::AddTransition(AnimatorTransition transition) {
    if (transition.to.empty())
        throw std::invalid_argument("An animator transition needs a target state");
    if (transition.trigger.empty() && transition.boolName.empty())
        throw std::invalid_argument("An animator transition to '" + transition.to +
                                    "' needs a trigger or a bool condition");
    _transitions.push_back(std::move(transition));
}

bool Animator::Play(const std::string& stateName) {
    if (!HasState(stateName)) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': no state named '" + stateName + "'");
        return false;
    }
    Enter(stateName);
    return true;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Animator::Start() {
    if (_current.empty() && HasState(defaultState))
        Enter(defaultState);
}

void Animator::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed counts as 0. The step still runs then, so transitions are taken and the
    // pose is written while time stands still.
    Step(dt * std::max(speed, 0.0f));
}

void Animator::Step(float seconds) {
    if (_current.empty())
        return;
    TakeTransition();
    float left = seconds;
    // Time left over when a state ends goes to the next one: with 0.1 s to go, a 0.3 s step gives
    // the following state 0.2 s. The limit ends the loop when states of zero length lead to each
    // other in a circle.
    for (int entered = 0; entered < kMaxStatesPerStep && !_current.empty(); ++entered) {
        left = _playback.Advance(left);
        if (!_playback.finished())
            break;
        const std::string& next = _states.at(_current).nextState;
        if (next.empty())
            break;
        if (!HasState(next)) {
            Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + _current +
                              "' leads to no state named '" + next + "'");
            break;
        }
        Enter(next);
    }
    _playback.Apply(&transform(), _floats);
}

void Animator::Enter(const std::string& name) {
    AnimatorState& state = _states.at(name);
    _current = name;
    _playback.Start(&state.clip);
    // If this entry is number 5 and a callback calls Play, the counter reads 6 afterwards and the
    // remaining callbacks are skipped.
    unsigned entry = ++_entries;
    for (size_t i = 0; i < state.onEntered.size(); ++i) {
        std::function<void()> callback = state.onEntered[i];  // AddState may replace the list
        if (callback)
            callback();
        // A callback that entered another state (or this one again) ends this entry.
        if (_entries != entry)
            break;
    }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != _current)
        return false;
    if (t.from.empty() && t.to == _current && !t.canTransitionToSelf)
        return false;
    if (!HasState(t.to))
        return false;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger))
        return false;
    // A bool never set reads as false, so a transition waiting for false can hold without any
    // SetBool call.
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue)
        return false;
    return true;
}

bool Animator::TakeTransition() {
    // Transitions from any state come first, then those of the current state, each in the order
    // they were added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : _transitions) {
            if (t.from.empty() != (pass == 0) || !Holds(t))
                continue;
            // Consumed before Enter, so a trigger that an entry callback sets again stays set for
            // a later step.
            if (!t.trigger.empty())
                ResetTrigger(t.trigger);
            std::string to = t.to;  // Enter may run callbacks that add transitions
            Enter(to);
            return true;
        }
    }
    return false;
}

}  // namespace Pelotrix
