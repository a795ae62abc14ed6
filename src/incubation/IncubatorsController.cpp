#include "incubation/IncubatorsController.h"

#include <string>

#include "foundation/DataTransferManager.h"
#include "incubation/CrashIncubators.h"
#include "monetization/RWButton.h"
#include "platform/core/Debug.h"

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
}

void IncubatorsController::OnDisable() {
    _rewarded.Reset();
    _crashed.Reset();
}

void IncubatorsController::Start() {
    auto* handOver = DNAMain::DataTransferManager::instance();
    if (handOver != nullptr && handOver->HasSavedEgg()) {
        // With every incubator holding an egg the deposit stays where it is rather than
        // being taken and lost.
        if (Incubator* free = GetFreeIncubator())
            free->SetEggToIncubator(handOver->GetSavedEgg(), true);
    }
    CrashIncubator();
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
    int32_t amount = crashes->GetAmountOfCrashes();
    Debug::Log("Crashes: " + std::to_string(amount));
    for (int32_t i = 0; i < amount; ++i) {
        Incubator* incubator = GetFixedIncubator();
        if (incubator == nullptr)
            break;  // every incubator is broken already
        incubator->BrokeIncubator();
    }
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
