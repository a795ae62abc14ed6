#include "incubation/Incubator.h"

#include "foundation/AFKTimer.h"
#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "incubation/CrashIncubators.h"
#include "incubation/FixPopup.h"
#include "incubation/IncubatorParticlesPool.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Incubator {

void Incubator::Awake() {
    Scene& scene = gameObject().scene();
    _pool = scene.FindObjectOfType<IncubatorParticlesPool>(true);
    const std::string& name = gameObject().name;
    _savedEgg = std::make_unique<Utils::SavableValue<DNAMain::EggPtr>>(name + kEggKeySuffix, nullptr, true,
                                                                       Utils::kDefaultWhenUnreadable);
    _timerSave = std::make_unique<Utils::SavableValue<float>>(name + kTimerKeySuffix, 0.0f, false,
                                                              Utils::kDefaultWhenUnreadable);
    _incubatorStateSave = std::make_unique<Utils::SavableValue<IncubatorStates>>(
        name + kStateKeySuffix, IncubatorStates::Empty, false, Utils::kDefaultWhenUnreadable);
    _text = timeText ? timeText : Ref<Text>(GetComponentInChildren<Text>(true));
    _fixPopup = scene.FindObjectOfType<FixPopup>(true);

    IncubatorStates state = _incubatorStateSave->Value();
    if (!IsDefined(state)) {
        Debug::LogWarning("stored value of key \"" + name + kStateKeySuffix + "\" is " +
                          std::to_string(static_cast<int32_t>(state)) +
                          ", no incubator state; read as Empty");
        state = IncubatorStates::Empty;
    }
    SwitchState(state);
    DNAMain::EggPtr saved = _savedEgg->Value();
    if (saved && !DNAMain::HasMeaning(*saved)) {
        // Kept in the store as it is; the incubator starts empty rather than hatch nonsense.
        Debug::LogWarning("stored value of key \"" + name +
                          "_egg\" holds an egg of no known kind, rarity or " + "monster; read as no egg");
        saved = nullptr;
    }
    if (saved) {
        _egg = saved;
        SetEggToIncubator(saved, false);
    } else {
        SetActiveEgg(false);
    }
}

void Incubator::OnDestroy() {
    SaveTimer();
    // A countdown outlives nothing it writes to: dropping it cancels its pending step.
    _timer.reset();
}

void Incubator::SaveTimer() {
    if (_timer && _timerSave)
        _timerSave->SetValue(_timer->RemainingSeconds());
}

void Incubator::SetEggToIncubator(DNAMain::EggPtr egg, bool newEgg) {
    _egg = std::move(egg);
    if (newEgg) {
        // The egg and its first time are one group: a kill can never pair the new egg with
        // the time the previous one left behind.
        Prefs::Batch([this] {
            _savedEgg->SetValue(_egg);
            StartRoutine(NewEggAppear());
        });
        return;
    }
    _savedEgg->SetValue(_egg);
    // A restored egg is back in place within the start-up call.
    CreateNewTimer(_timerSave->Value());
    if (AFKTimer* idle = AFKTimer::instance())
        _timer->SubtractTime(static_cast<float>(idle->SecondsAFK()));
    EggShown();
}

Routine Incubator::NewEggAppear() {
    if (DataSaver* saver = DataSaver::Instance())
        saver->IncreaseAmountOfFilledIncubators();
    CreateNewTimer(timeSo ? timeSo->ReturnTime(_egg->Rare()) : 0.0f);
    co_await WaitSeconds(0.5f);
    if (poof)
        poof->Play();
    EggShown();
}

void Incubator::EggShown() {
    SetActiveEgg(true);
    OnEggSpawned.Raise();
    if (setEggVisual)
        setEggVisual(_egg);
    if (light && _state != IncubatorStates::Broken)
        light->Play();
}

std::function<void()> Incubator::ReadyAction() {
    // The countdown calls this twice for one ending, and possibly after this incubator is gone.
    // The second call may come after a crash: a broken incubator stays broken (its repair
    // brings the Ready state back) and keeps its "Broken" display over the loop's last word.
    return [self = Ref<Incubator>(this)] {
        Incubator* incubator = self.Get();
        if (incubator == nullptr)
            return;
        if (incubator->_state == IncubatorStates::Broken)
            incubator->WriteText("Broken");
        else
            incubator->SwitchState(IncubatorStates::Ready);
    };
}

void Incubator::CreateNewTimer(float time) {
    _timer = std::make_unique<Timer>(time, _text);
    if (_state != IncubatorStates::Broken) {
        _timer->StartAsync(ReadyAction());
        SwitchState(IncubatorStates::Filled);
    }
    // Even a countdown that waits for a repair replaces the previous egg's stored time.
    OnCountdownChanged.Raise();
}

void Incubator::SwitchState(IncubatorStates state) {
    _state = state;
    if (GameObject* marker = brokenMarker.Get())
        marker->SetActive(state == IncubatorStates::Broken);
    ResetText();
    if (state == IncubatorStates::Broken) {
        if (sparks)
            sparks->Play();
        if (timerMaterial)
            timerMaterial->color = brokenMaterialColor;
        WriteText("Broken");
    } else {
        if (timerMaterial)
            timerMaterial->color = fixedMaterialColor;
        if (IsEmpty()) {
            _state = IncubatorStates::Empty;
            _incubatorStateSave->SetValue(_state);
            return;
        }
    }
    if (_state == IncubatorStates::Ready) {
        _isReady = true;
        WriteText("Hatch");
    }
    _incubatorStateSave->SetValue(_state);
}

void Incubator::OnPointerClick(const PointerEventData&) {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    switch (_state) {
        case IncubatorStates::Empty:
            return;
        case IncubatorStates::Filled:
            OnIncubatorTapped.Raise();
            _timer->SubtractTime(amountOfSubsctract);
            OnCountdownChanged.Raise();
            if (_pool)
                _pool->SpawnParticle(particleSpawnPosition ? particleSpawnPosition.Get() : &transform());
            return;
        case IncubatorStates::Ready:
            HatchEgg();
            return;
        case IncubatorStates::Broken:
            if (_fixPopup)
                _fixPopup->OpenPopup(*this);
            return;
    }
    throw ArgumentOutOfRangeException("state");
}

void Incubator::HatchEgg() {
    // The emptied incubator and the monster kept for the nursery are one group: a killed
    // game holds the egg's monster exactly once.
    Prefs::Batch([this] {
        if (DataSaver* saver = DataSaver::Instance())
            saver->DecreaseAmountOfFilledIncubators();
        SwitchState(IncubatorStates::Empty);
        if (openHatchScreen)
            openHatchScreen(_egg);
        _savedEgg->SetValue(nullptr);
    });
    _egg.reset();
    SetActiveEgg(false);
}

void Incubator::BrokeIncubator() {
    if (_timer)
        _timer->Pause();
    else
        WriteText("Broken");
    if (sparks)
        sparks->Play();
    if (light)
        light->Stop();
    SwitchState(IncubatorStates::Broken);
    if (_timer)
        OnCountdownChanged.Raise();
}

void Incubator::FixIncubator() {
    // The broken count and this incubator's state are one group, so they always agree.
    Prefs::Transaction group;
    if (CrashIncubators* crashes = CrashIncubators::Instance())
        crashes->ReduceAmountOfCrashedIncubators();
    if (sparks)
        sparks->Stop();
    if (IsEmpty()) {
        SwitchState(IncubatorStates::Empty);
        group.Commit();
        return;
    }
    SwitchState(IncubatorStates::Filled);
    if (light)
        light->Play();
    if (_isReady) {
        SwitchState(IncubatorStates::Ready);
        group.Commit();
        return;
    }
    if (_timer->IsRunning())
        _timer->Resume();
    else
        _timer->StartAsync(ReadyAction());
    OnCountdownChanged.Raise();
    group.Commit();
}

void Incubator::SubtractRWTime() {
    if (!_timer)
        return;
    _timer->SubtractTime(kRewardSeconds);
    OnCountdownChanged.Raise();
}

void Incubator::SetActiveEgg(bool isVisible) {
    if (eggVisual)
        eggVisual->SetActive(isVisible);
}

void Incubator::ResetText() {
    WriteText("");
}

void Incubator::WriteText(const std::string& text) {
    if (_text)
        _text->text = text;
}

}  // namespace Pelotrix::Incubator
