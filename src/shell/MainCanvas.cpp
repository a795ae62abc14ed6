/*
 * Keeps two indicators on a location's screen in step with the incubators and opens the library
 * popup on request. The full notice is evaluated once at start, in the laboratory only. The marker
 * is checked at start and again on each crash or repair event while enabled.
 */
#include "shell/MainCanvas.h"

#include "foundation/DataSaver.h"
#include "incubation/CrashIncubators.h"
#include "platform/core/GameObject.h"
#include "shell/LibraryPopup.h"
#include "shell/MahjongButton.h"

namespace Pelotrix {

void MainCanvas::OnEnable() {
    _mahjongPressed.Connect(MahjongButton::OnMahjongPressed, [this] { MahjongButtonOnOnMahjongPressed(); });
    _incubatorCrashed.Connect(CrashIncubators::OnIncubatorCrashed, [this] { SetIncubatorError(); });
    _incubatorFixed.Connect(CrashIncubators::OnIncubatorFixed, [this] { SetIncubatorError(); });
}

void MainCanvas::OnDisable() {
    _mahjongPressed.Reset();
    _incubatorCrashed.Reset();
    _incubatorFixed.Reset();
}

void MainCanvas::Start() {
    if (location == Pelotrix::Location::Laboratory) {
        DataSaver* registry = DataSaver::Instance();
        if (registry != nullptr && registry->AllIncubatorsFilled()) {
            if (GameObject* notice = incubatorsFull.Get())
                notice->SetActive(true);
            // Raised even when no notice object is assigned.
            OnActionMade.Raise();
        }
    }
    // A crash from before this screen subscribed did not reach its handler, so the current state
    // is read here.
    CrashIncubators* crashes = CrashIncubators::Instance();
    if (crashes != nullptr && crashes->HaveCrashedIncubator())
        SetIncubatorError();
}

void MainCanvas::SetIncubatorError() {
    CrashIncubators* crashes = CrashIncubators::Instance();
    // Reads the scheduler's state again, so one handler serves both events: a repair leaves the
    // marker on while another crash remains.
    if (GameObject* marker = error.Get())
        marker->SetActive(crashes != nullptr && crashes->HaveCrashedIncubator());
}

void MainCanvas::MahjongButtonOnOnMahjongPressed() {
    if (location == Pelotrix::Location::Library || location == Pelotrix::Location::Mahjong)
        return;
    DataSaver* registry = DataSaver::Instance();
    // A missing registry is treated like an unavailable library: the tap is ignored.
    if (registry == nullptr || !registry->LibraryAvailable())
        return;
    if (LibraryPopup* popup = libraryPopup.Get())
        popup->OpenPopup();
}

}  // namespace Pelotrix
