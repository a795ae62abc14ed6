#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace Pelotrix {

// A state of the controller: the clip it plays (its length, looping, tracks and events), the
// state that follows when a one-shot clip ends, and callbacks for when it is entered.
struct AnimatorState {
    AnimationClip clip;
    std::string nextState;  // empty: a one-shot state holds its last pose
    std::vector<std::function<void()>> onEntered;
};

// A way out of a state, taken as soon as its conditions hold: a trigger that is set (and is
// then consumed), a boolean parameter with a given value, or both. An empty `from` means any
// state; such a transition never restarts the state it leads to unless `canTransitionToSelf`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    bool canTransitionToSelf = false;
};

// An animation controller: named states, boolean parameters, triggers and transitions. Each
// Update (scaled time by default) takes at most one transition, then advances the current
// state by delta time × speed, calling its events and moving on to its next state when it
// ends, and writes its tracks to this object's transform.
class Animator : public Component {
public:
    float speed = 1;
    bool useUnscaledTime = false;
    // Entered at Start when nothing was played before; the first added state unless set.
    std::string defaultState;

    // The clip's name becomes the state's name. Adding a name again replaces that state
    // (the current state restarts from the beginning if it was replaced).
    AnimatorState& AddState(AnimationClip clip, std::string nextState = {});
    AnimatorState* FindState(const std::string& name);
    bool HasState(const std::string& name) const { return _states.count(name) != 0; }
    // Throws std::invalid_argument for a transition without any condition or to no state name.
    void AddTransition(AnimatorTransition transition);

    // Enters the state at its beginning (again, if it is the current one). An unknown name is
    // logged and changes nothing; the result says whether the state was entered.
    bool Play(const std::string& stateName);

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;  // false for a parameter never set
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) != 0; }
    // The value a float track of the current state wrote last (0 when none did).
    float GetFloat(const std::string& name) const;

    const std::string& currentStateName() const { return _current; }
    bool IsInState(const std::string& name) const { return !_current.empty() && _current == name; }
    float normalizedTime() const { return _playback.normalizedTime(); }
    float stateTime() const { return _playback.time(); }
    // Passes a looping state has completed since it was entered.
    int statePass() const { return _playback.pass(); }
    // The current state is a one-shot state that reached its end and has no next state.
    bool isStateFinished() const { return _playback.finished(); }

    // Advances by `seconds` of animation time (already multiplied by speed) as one Update does.
    void Step(float seconds);

protected:
    void Start() override;  // enters the default state unless a state was played already
    void Update() override;

private:
    void Enter(const std::string& name);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& t) const;

    std::map<std::string, AnimatorState> _states;  // node-stable: the playback points into it
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, bool> _bools;
    std::map<std::string, bool> _triggers;
    std::map<std::string, float> _floats;
    std::string _current;
    ClipPlayback _playback;
    unsigned _entries = 0;  // counts Enter calls, so an entry callback that enters a state is seen
};

}  // namespace Pelotrix
