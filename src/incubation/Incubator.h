#pragma once

#include <functional>
#include <memory>

#include "foundation/Egg.h"
#include "foundation/SavableValue.h"
#include "incubation/IncubatorEffect.h"
#include "incubation/IncubatorStates.h"
#include "incubation/Timer.h"
#include "laboratory/TimeSO.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Incubator {

class FixPopup;
class IncubatorParticlesPool;

// One egg holder of the incubator location. It counts its egg's hatch time down on its
// display, takes seconds off per tap, turns Ready when the time is spent and hatches on the
// next tap. A crash breaks it (countdown paused) until the repair popup fixes it. Its state,
// egg and remaining time live under its object name followed by "_state", "_egg" and "_timer",
// and it rebuilds itself from them when the location loads.
//
// "_timer" is only meaningful together with the idle-time moment "Date": the restore subtracts
// the time since "Date" from it. So an incubator never writes "_timer" on its own while the
// location runs; it raises OnCountdownChanged and the controller saves the moment and every
// incubator's time together (IncubatorsController::SaveTimers).
class Incubator : public Component {
public:
    // The incubators of the location, at indexes 1 to kCount.
    static constexpr int kCount = 4;
    // The object name of the incubator at `index` (1 to kCount): its store keys begin with it.
    static std::string ObjectName(int index) { return "Incubator" + std::to_string(index); }
    static constexpr const char* kStateKeySuffix = "_state";
    static constexpr const char* kEggKeySuffix = "_egg";
    static constexpr const char* kTimerKeySuffix = "_timer";
    static std::string EggKey(int index) { return ObjectName(index) + kEggKeySuffix; }

    static inline Event<> OnIncubatorTapped;
    static inline Event<> OnEggSpawned;
    // Raised when a countdown is created, shortened (tap or video), paused by a break or
    // resumed (or started) by a repair: the remaining time stored under "_timer" is out of date.
    static inline Event<> OnCountdownChanged;

    Ref<IncubatorEffect> light;
    Ref<IncubatorEffect> poof;
    Ref<IncubatorEffect> sparks;
    std::shared_ptr<const TimeSO> timeSo;
    Ref<Transform> particleSpawnPosition;
    // The time display; without one the first text among the children is taken.
    Ref<Text> timeText;
    // The time display's graphic, coloured on every state change.
    Ref<Graphic> timerMaterial;
    Color brokenMaterialColor{0.95f, 0.35f, 0.25f, 1};
    Color fixedMaterialColor = Color::White();
    float amountOfSubsctract = 10;
    // Shown exactly while the incubator is broken.
    Ref<GameObject> brokenMarker;
    // The egg model shown while an egg is held.
    Ref<GameObject> eggVisual;
    // Dresses the egg model for the held egg (its look and idle pose).
    std::function<void(const DNAMain::EggPtr&)> setEggVisual;
    // Opens the hatch screen for a ripe egg; that screen cracks it and sends the monster on.
    std::function<void(const DNAMain::EggPtr&)> openHatchScreen;

    void SetEggToIncubator(DNAMain::EggPtr egg, bool newEgg);
    void BrokeIncubator();
    void FixIncubator();
    void SubtractRWTime();
    void SwitchState(IncubatorStates state);
    void HatchEgg();
    void CreateNewTimer(float time);
    void SetActiveEgg(bool isVisible);
    void ResetText();
    // Writes the countdown's remaining seconds to "_timer" (nothing without a countdown).
    void SaveTimer();

    bool IsEmpty() const { return _egg == nullptr; }
    IncubatorStates State() const { return _state; }
    const DNAMain::EggPtr& HeldEgg() const { return _egg; }
    Timer* timer() const { return _timer.get(); }

    static constexpr float kRewardSeconds = 1800;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override;

protected:
    // Runs when the location is built, before any Start: finds the location's pool, popup and
    // its own display, binds its keys and rebuilds its state and egg from them.
    void Awake() override;
    // Scene unload or application end: the idle timer has stored the moment just before (it
    // is created, and so destroyed, first), and "_timer" follows it.
    void OnDestroy() override;

private:
    Routine NewEggAppear();
    void EggShown();
    std::function<void()> ReadyAction();
    void WriteText(const std::string& text);

    Ref<IncubatorParticlesPool> _pool;
    Ref<FixPopup> _fixPopup;
    Ref<Text> _text;
    DNAMain::EggPtr _egg;
    std::unique_ptr<Timer> _timer;
    IncubatorStates _state = IncubatorStates::Empty;
    bool _isReady = false;
    std::unique_ptr<Utils::SavableValue<DNAMain::EggPtr>> _savedEgg;
    std::unique_ptr<Utils::SavableValue<float>> _timerSave;
    std::unique_ptr<Utils::SavableValue<IncubatorStates>> _incubatorStateSave;
};

}  // namespace Pelotrix::Incubator
