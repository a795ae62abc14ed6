#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class LibraryPopup;

// A location's main screen: names the location, shows the all-incubators-full notice and
// turns a tap on the disabled mahjong button into the invitation to the library.
class MainCanvas : public Component {
public:
    // Raised at start in the laboratory when every incubator holds an egg.
    static inline Event<> OnActionMade;

    Pelotrix::Location location = Pelotrix::Location::Laboratory;
    Ref<GameObject> incubatorsFull;
    Ref<LibraryPopup> libraryPopup;
    Ref<GameObject> error;  // broken-incubator marker, driven by the crash scheduler

    Pelotrix::Location Location() const { return location; }

protected:
    void OnEnable() override;  // listens to the mahjong button's relay
    void OnDisable() override;
    void Start() override;  // evaluates the incubators-full notice

private:
    void MahjongButtonOnOnMahjongPressed();

    Subscription _mahjongPressed;
};

}  // namespace Pelotrix
