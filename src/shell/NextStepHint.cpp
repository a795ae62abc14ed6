/*
 * Chooses at most one other location to recommend and makes its button pulse. Refresh is the
 * single path: it reads the progress, marks the current location's step as followed if it was due,
 * then chooses and applies the target. It runs at start and on each subscribed event while
 * enabled. Followed steps are kept as bits in the store, so a step once followed is not
 * recommended again.
 */
#include "shell/NextStepHint.h"

#include <utility>

#include "foundation/DataSaver.h"
#include "incubation/Incubator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/Prefs.h"
#include "shell/Tutorial.h"
#include "shell/UIBouncer.h"

namespace Pelotrix::UI {

int32_t NextStepHint::StepOf(Location location) {
    switch (location) {
        case Location::Laboratory:
            return LaboratoryStep;
        case Location::Library:
            return LibraryStep;
        case Location::Mahjong:
            return MahjongStep;
        case Location::Incubator:
        case Location::Nurseling:
            break;
    }
    // 0 means the location has no step; IsDue relies on it to reject such places.
    return 0;
}

bool NextStepHint::IsDue(const Progress& progress, Location location) {
    int32_t step = StepOf(location);
    if (step == 0 || (progress.followed & step) != 0)
        return false;
    switch (location) {
        case Location::Laboratory:
            return progress.incubatorStageDone && !progress.allIncubatorsFilled;
        case Location::Library:
            return progress.libraryAvailable;
        case Location::Mahjong:
            return progress.canPlayMahjong;
        default:
            return false;
    }
}

std::optional<Location> NextStepHint::Choose(const Progress& progress, Location current) {
    // The order is the precedence: seen from the laboratory with both Mahjong and Library due,
    // Mahjong wins; seen from Mahjong itself, Library does.
    for (Location candidate : {Location::Mahjong, Location::Library, Location::Laboratory}) {
        if (candidate != current && IsDue(progress, candidate))
            return candidate;
    }
    return std::nullopt;
}

NextStepHint::Progress NextStepHint::ReadProgress() {
    Progress progress;
    progress.incubatorStageDone = Tutorial::IsStageDone(TutorialStage::IncubatorTutorial);
    // Without a saver these three fields keep their defaults.
    if (DataSaver* saver = DataSaver::Instance()) {
        progress.allIncubatorsFilled = saver->AllIncubatorsFilled();
        progress.libraryAvailable = saver->LibraryAvailable();
        progress.canPlayMahjong = saver->CanPlayMahjong();
    }
    progress.followed = Prefs::Get().GetInt(kKey, 0);
    return progress;
}

void NextStepHint::OnEnable() {
    _stageFinished.Connect(Tutorial::OnStageFinished, [this](TutorialStage) { Refresh(); });
    _cardsChanged.Connect(DataSaver::OnCardAmountChanged, [this] { Refresh(); });
    _monstersChanged.Connect(DataSaver::OnMonsterAmountChanged, [this] { Refresh(); });
    _eggSpawned.Connect(Incubator::Incubator::OnEggSpawned, [this] { Refresh(); });
}

void NextStepHint::OnDisable() {
    _stageFinished.Reset();
    _cardsChanged.Reset();
    _monstersChanged.Reset();
    _eggSpawned.Reset();
}

void NextStepHint::Start() {
    Refresh();
}

void NextStepHint::Refresh() {
    Progress progress = ReadProgress();
    // Being here while the step is due counts as following it. A visit before it is due sets no
    // bit, so the hint can still appear later.
    if (IsDue(progress, location)) {
        progress.followed |= StepOf(location);
        Prefs::Get().SetInt(kKey, progress.followed);
    }
    Apply(Choose(progress, location));
}

void NextStepHint::Apply(std::optional<Location> target) {
    _pulsing = target;
    for (auto [pulse, place] :
         {std::pair{laboratoryPulse, Location::Laboratory}, std::pair{libraryPulse, Location::Library},
          std::pair{mahjongPulse, Location::Mahjong}}) {
        UIBouncer* bouncer = pulse.Get();
        if (bouncer == nullptr)
            continue;
        // An empty target equals no location, so all three pulses are switched off.
        bool on = target == place;
        // The state must be read before it is overwritten below: the scale is reset only on the
        // change from bouncing to still, and a button already at rest keeps its own.
        if (bouncer->IsBouncing() && !on)
            bouncer->transform().localScale = Vector3::One();  // a stopped pulse leaves no swelling
        bouncer->IsBouncing(on);
    }
}

}  // namespace Pelotrix::UI
