#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class LibraryPopup;

// A location's main screen: names the location, shows the all-incubators-full notice and the
// broken-incubator marker, and turns a tap on the disabled mahjong button into the invitation
// to the library.
class MainCanvas : public Component {
public:
    // The automation contract's name of the notice that every incubator is taken.
    static constexpr const char* kIncubatorsFullName = "IncubatorsFull";

    // Raised at start in the laboratory when every incubator holds an egg.
    static inline Event<> OnActionMade;

    Pelotrix::Location location = Pelotrix::Location::Laboratory;
    Ref<GameObject> incubatorsFull;
    Ref<LibraryPopup> libraryPopup;
    Ref<GameObject> error;  // broken-incubator marker, driven by the crash scheduler

    Pelotrix::Location Location() const { return location; }

    // Shows `error` exactly while the crash scheduler has a crash pending or an incubator
    // broken.
    void SetIncubatorError();

protected:
    // Listens to the mahjong button's relay and to the crash scheduler's crashes and repairs.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // evaluates the incubators-full notice, then the marker

private:
    void MahjongButtonOnOnMahjongPressed();

    Subscription _mahjongPressed;
    Subscription _incubatorCrashed;
    Subscription _incubatorFixed;
};

}  // namespace Pelotrix
