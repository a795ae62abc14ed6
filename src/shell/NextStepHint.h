#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix::UI {

class UIBouncer;

// Our own hint beside the tutorial stages: the navigation button of the location where the
// player's next step waits pulses until the player goes there. Three such steps exist, each
// followed once: back to the laboratory for more eggs (once the first egg sits in an
// incubator and has been tapped, while an incubator is still free), to the library once its
// cards unlock, to mahjong once five cards are chosen. The steps followed are kept as bits
// under "nextStepHint".
class NextStepHint : public Component {
public:
    static inline const std::string kKey = "nextStepHint";
    enum Step : int32_t { LaboratoryStep = 1, LibraryStep = 2, MahjongStep = 4 };

    struct Progress {
        bool incubatorStageDone = false;
        bool allIncubatorsFilled = false;
        bool libraryAvailable = false;
        bool canPlayMahjong = false;
        int32_t followed = 0;  // Step bits
    };

    Location location = Location::Laboratory;
    Ref<UIBouncer> laboratoryPulse;
    Ref<UIBouncer> libraryPulse;
    Ref<UIBouncer> mahjongPulse;

    // The step bit a location answers, or 0 for a location no step leads to.
    static int32_t StepOf(Location location);
    static bool IsDue(const Progress& progress, Location location);
    // The location whose button should pulse, seen from `current`: the furthest step due,
    // never the current location itself.
    static std::optional<Location> Choose(const Progress& progress, Location current);

    // The progress as the store and the save registry know it now.
    static Progress ReadProgress();
    std::optional<Location> Pulsing() const { return _pulsing; }
    // Reads the progress, marks the current location's step followed when it is due, and
    // sets the pulse.
    void Refresh();

protected:
    void OnEnable() override;  // listens to the tutorial, the save registry and the incubators
    void OnDisable() override;
    void Start() override;

private:
    void Apply(std::optional<Location> target);

    std::optional<Location> _pulsing;
    Subscription _stageFinished;
    Subscription _cardsChanged;
    Subscription _monstersChanged;
    Subscription _eggSpawned;
};

}  // namespace Pelotrix::UI
