#include "incubation/CrashIncubators.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

void CrashIncubators::Awake() {
    PersistentSingleton::Awake();
    if (!IsInstance())
        return;
    _amountOfCrashesSave = std::make_unique<Utils::SavableValue<int32_t>>(kAmountOfCrashedKey, 0, false,
                                                                          Utils::kDefaultWhenUnreadable);
    _amountOfCrashedIncubatorSave = std::make_unique<Utils::SavableValue<int32_t>>(
        kAmountOfCrashedIncubatorKey, 0, false, Utils::kDefaultWhenUnreadable);
    _timerSave =
        std::make_unique<Utils::SavableValue<float>>(kTimerKey, 0.0f, false, Utils::kDefaultWhenUnreadable);
    _amountOfCrashes = CountWithinIncubators(*_amountOfCrashesSave);
    _amountOfCrashedIncubators = CountWithinIncubators(*_amountOfCrashedIncubatorSave);
    _timer = _timerSave->Value();
    if (!std::isfinite(_timer) || _timer < 0) {
        // A timer that can never reach its end would stop the crashes for good.
        Debug::LogWarning("stored value of key \"" + std::string(kTimerKey) + "\" is " +
                          std::to_string(_timer) + ", no time on the crash timer; read as 0");
        _timer = 0;
    }
    _savedTimer = _timer;
}

int32_t CrashIncubators::CountWithinIncubators(const Utils::SavableValue<int32_t>& saved) const {
    int32_t count = saved.Value();
    if (count >= 0 && count <= _amountOfCrashedIncubatorsMax)
        return count;
    // More crashes than incubators (or fewer than none) is a damaged save, not a game state.
    Debug::LogWarning("stored value of key \"" + saved.Key() + "\" is " + std::to_string(count) +
                      ", not 0 to " + std::to_string(_amountOfCrashedIncubatorsMax) +
                      " incubators; read as 0");
    return 0;
}

void CrashIncubators::Update() {
    if (!IsInstance() || !CanBeCrashed())
        return;
    _timer += Time::deltaTime();
    if (_timer >= timerMax) {
        // The restarted timer, the counted crash and the incubator it breaks are one group.
        _timer = 0;
        Prefs::Batch([this] {
            SaveTimer();
            DestroyIncubator();
        });
    } else if (_timer - _savedTimer >= kTimerSaveInterval) {
        SaveTimer();
    }
}

void CrashIncubators::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && IsInstance())
        SaveTimer();
}

void CrashIncubators::SaveTimer() {
    if (!_timerSave)
        return;
    _timerSave->SetValue(_timer);
    _savedTimer = _timer;
}

int32_t CrashIncubators::GetAmountOfCrashes() {
    int32_t amount = _amountOfCrashes;
    if (amount != 0) {
        _amountOfCrashedIncubators += amount;
        _amountOfCrashes = 0;
        // Pending first: a kill before the broken count follows loses the crashes, and so
        // agrees with the incubators, which have not been broken yet either.
        if (_amountOfCrashesSave) {
            _amountOfCrashesSave->SetValue(_amountOfCrashes);
            _amountOfCrashedIncubatorSave->SetValue(_amountOfCrashedIncubators);
        }
    }
    return amount;
}

void CrashIncubators::ReduceAmountOfCrashedIncubators() {
    --_amountOfCrashedIncubators;
    if (_amountOfCrashedIncubatorSave)
        _amountOfCrashedIncubatorSave->SetValue(_amountOfCrashedIncubators);
    OnIncubatorFixed.Raise();
}

bool CrashIncubators::CanBeCrashed() const {
    return _amountOfCrashes + _amountOfCrashedIncubators < _amountOfCrashedIncubatorsMax;
}

bool CrashIncubators::HaveCrashedIncubator() const {
    return _amountOfCrashes > 0 || _amountOfCrashedIncubators > 0;
}

void CrashIncubators::DestroyIncubator() {
    ++_amountOfCrashes;
    if (_amountOfCrashesSave)
        _amountOfCrashesSave->SetValue(_amountOfCrashes);
    OnIncubatorCrashed.Raise();
}

void CrashIncubators::OnDestroy() {
    // A duplicate never bound the values and must not overwrite the instance's.
    if (!_timerSave)
        return;
    SaveTimer();
    _amountOfCrashesSave->SetValue(_amountOfCrashes);
    _amountOfCrashedIncubatorSave->SetValue(_amountOfCrashedIncubators);
}

}  // namespace Pelotrix
