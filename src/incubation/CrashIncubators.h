#pragma once

#include <cstdint>
#include <memory>

#include "foundation/PersistentSingleton.h"
#include "foundation/SavableValue.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// Schedules incubator crashes: every `timerMax` seconds of play, in whatever location, one more
// crash is pending, as long as pending plus broken stay below the limit. The incubator
// controller turns pending crashes into broken incubators. One instance for the whole run.
//
// Both counts reach the store at every change and the timer every few seconds of its own play
// time and when the application loses focus, so a killed game keeps its broken count in step
// with the broken incubators it has stored.
class CrashIncubators : public Utils::PersistentSingleton<CrashIncubators> {
public:
    static constexpr const char* kAmountOfCrashedKey = "amountOfCrashed";
    static constexpr const char* kAmountOfCrashedIncubatorKey = "amountOfCrashedIncubator";
    static constexpr const char* kTimerKey = "timerSave";

    static inline Event<> OnIncubatorCrashed;
    static inline Event<> OnIncubatorFixed;

    float timerMax = 300;
    // Seconds of counted play time between two saves of the timer.
    static constexpr float kTimerSaveInterval = 5;

    // The pending crashes, which count as broken from now on.
    int32_t GetAmountOfCrashes();
    void ReduceAmountOfCrashedIncubators();
    bool CanBeCrashed() const;
    bool HaveCrashedIncubator() const;
    void DestroyIncubator();

    int32_t AmountOfCrashes() const { return _amountOfCrashes; }
    int32_t AmountOfCrashedIncubators() const { return _amountOfCrashedIncubators; }
    float TimerSeconds() const { return _timer; }

protected:
    void Awake() override;  // a duplicate removes itself; the instance loads its counts
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void SaveTimer();
    // The stored count, or 0 with a warning when it is outside 0 to the number of incubators.
    int32_t CountWithinIncubators(const Utils::SavableValue<int32_t>& saved) const;

    int32_t _amountOfCrashes = 0;
    int32_t _amountOfCrashedIncubators = 0;
    int32_t _amountOfCrashedIncubatorsMax = 4;
    float _timer = 0;
    float _savedTimer = 0;  // the value "timerSave" holds
    std::unique_ptr<Utils::SavableValue<int32_t>> _amountOfCrashesSave;
    std::unique_ptr<Utils::SavableValue<int32_t>> _amountOfCrashedIncubatorSave;
    std::unique_ptr<Utils::SavableValue<float>> _timerSave;
};

}  // namespace Pelotrix
