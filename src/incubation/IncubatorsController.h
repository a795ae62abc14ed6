#pragma once

#include <vector>

#include "incubation/Incubator.h"
#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/WallTask.h"

namespace Pelotrix::Incubator {

// Treats the location's incubators as a group: places the egg the laboratory handed over,
// applies the scheduled crashes, and shortens every counting incubator for a time reward.
//
// It also keeps the stored countdowns current, so a game that is killed rather than closed
// restores each egg's time as of the last save, less the time since. A save writes the idle
// timer's moment "Date" first and then every incubator's "_timer", all as of the same moment:
// a kill between the two leaves a newer moment with older times, which loses at most the time
// since the previous save (the eggs show a little more time left) but never subtracts any
// span twice.
class IncubatorsController : public Component {
public:
    // Wall-clock seconds between two saves while a countdown is counting and the application
    // has focus.
    static constexpr double kTimerSaveInterval = 5;

    // First in hierarchy order holding no egg, whatever its state; null if all hold one.
    Incubator* GetFreeIncubator() const;
    // First in hierarchy order that is not broken; null if all are.
    Incubator* GetFixedIncubator() const;
    void CrashIncubator();
    void SubtractTimers();
    // A rewarded video paid out; only the SubtractTime kind is the controller's.
    void RWButtonOnOnRWPressed(RWType obj);
    // Stores the current moment under "Date", then every incubator's remaining time.
    void SaveTimers();

    const std::vector<Ref<Incubator>>& Incubators() const { return _incubators; }

protected:
    void Awake() override;  // gathers the incubators among the children, once
    void OnEnable() override;
    void OnDisable() override;
    // After every incubator has restored itself: the handed-over egg, then pending crashes,
    // then a save of the restored countdowns; from here on the countdowns are kept saved.
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool AnyCountdownCounting() const;
    WallTask KeepTimersSaved();

    std::vector<Ref<Incubator>> _incubators;
    Subscription _crashed;
    Subscription _rewarded;
    Subscription _countdownChanged;
    // Set at Start: the restores made while the incubators wake are saved once, there.
    bool _started = false;
    WallTask _saving;
};

}  // namespace Pelotrix::Incubator
