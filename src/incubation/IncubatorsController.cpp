#include "incubation/IncubatorsController.h"

#include <string>

#include "foundation/AFKTimer.h"
#include "foundation/DataTransferManager.h"
#include "incubation/CrashIncubators.h"
#include "monetization/RWButton.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::Incubator {

void IncubatorsController::Awake() {
    for (Incubator* incubator : GetComponentsInChildren<Incubator>(true))
        _incubators.emplace_back(incubator);
}

void IncubatorsController::OnEnable() {
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType obj) { RWButtonOnOnRWPressed(obj); });
    _crashed.Connect(CrashIncubators::OnIncubatorCrashed, [self = Ref<IncubatorsController>(this)] {
        if (IncubatorsController* controller = self.Get())
            controller->CrashIncubator();
    });
    _countdownChanged.Connect(Incubator::OnCountdownChanged, [self = Ref<IncubatorsController>(this)] {
        if (IncubatorsController* controller = self.Get(); controller != nullptr && controller->_started)
            controller->SaveTimers();
    });
    if (_started)
        _saving = KeepTimersSaved();
}

void IncubatorsController::OnDisable() {
    _rewarded.Reset();
    _crashed.Reset();
    _countdownChanged.Reset();
    _saving.Cancel();
}

void IncubatorsController::Start() {
    _started = true;
    auto* handOver = DNAMain::DataTransferManager::instance();
    if (handOver != nullptr && handOver->HasSavedEgg()) {
        // With every incubator holding an egg the deposit stays where it is rather than
        // being taken and lost.
        // The incubator's keys, its first saved time and the emptied deposit are one group:
        // a killed game finds the egg in exactly one place.
        if (Incubator* free = GetFreeIncubator()) {
            Prefs::Batch([&] {
                free->SetEggToIncubator(handOver->GetSavedEgg(), true);
                handOver->EggStored();
            });
        }
    }
    CrashIncubator();
    SaveTimers();
    _saving = KeepTimersSaved();
}

void IncubatorsController::OnApplicationFocus(bool hasFocus) {
    // The idle timer has just stored the moment (it comes first in the scene); the times
    // follow, so a game killed in the background restores them less the time away.
    if (!hasFocus && _started)
        SaveTimers();
}

void IncubatorsController::SaveTimers() {
    // The moment and the times measured at it are one group: idle time on return is always
    // counted from the moment the restored times were taken.
    Prefs::Batch([this] {
        if (AFKTimer* idle = AFKTimer::instance())
            idle->SaveCurrentDate();
        for (const Ref<Incubator>& ref : _incubators) {
            if (Incubator* incubator = ref.Get())
                incubator->SaveTimer();
        }
    });
}

bool IncubatorsController::AnyCountdownCounting() const {
    for (const Ref<Incubator>& ref : _incubators) {
        Incubator* incubator = ref.Get();
        Timer* timer = incubator != nullptr ? incubator->timer() : nullptr;
        if (timer != nullptr && timer->IsRunning() && !timer->IsPaused())
            return true;
    }
    return false;
}

WallTask IncubatorsController::KeepTimersSaved() {
    for (;;) {
        co_await WaitWallSeconds(kTimerSaveInterval);
        // In the background the save made on losing focus stands: "Date" then keeps the moment
        // the game went away, which is what the idle timer measures from on its return.
        if (Engine::Current().hasFocus() && AnyCountdownCounting())
            SaveTimers();
    }
}

Incubator* IncubatorsController::GetFreeIncubator() const {
    for (const Ref<Incubator>& ref : _incubators) {
        if (Incubator* incubator = ref.Get(); incubator != nullptr && incubator->IsEmpty())
            return incubator;
    }
    return nullptr;
}

Incubator* IncubatorsController::GetFixedIncubator() const {
    for (const Ref<Incubator>& ref : _incubators) {
        Incubator* incubator = ref.Get();
        if (incubator != nullptr && incubator->State() != IncubatorStates::Broken)
            return incubator;
    }
    return nullptr;
}

void IncubatorsController::CrashIncubator() {
    CrashIncubators* crashes = CrashIncubators::Instance();
    if (crashes == nullptr)
        return;
    // The counts and the broken incubators' states are one group, so they always agree.
    Prefs::Batch([&] {
        int32_t amount = crashes->GetAmountOfCrashes();
        Debug::Log("Crashes: " + std::to_string(amount));
        for (int32_t i = 0; i < amount; ++i) {
            Incubator* incubator = GetFixedIncubator();
            if (incubator == nullptr)
                break;  // every incubator is broken already
            incubator->BrokeIncubator();
        }
    });
}

void IncubatorsController::SubtractTimers() {
    for (const Ref<Incubator>& ref : _incubators) {
        Incubator* incubator = ref.Get();
        if (incubator != nullptr && incubator->State() == IncubatorStates::Filled)
            incubator->SubtractRWTime();
    }
}

void IncubatorsController::RWButtonOnOnRWPressed(RWType obj) {
    if (obj == RWType::SubtractTime)
        SubtractTimers();
}

}  // namespace Pelotrix::Incubator
