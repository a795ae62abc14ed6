#include "shell/MainCanvas.h"

#include "foundation/DataSaver.h"
#include "platform/core/GameObject.h"
#include "shell/LibraryPopup.h"
#include "shell/MahjongButton.h"

namespace Pelotrix {

void MainCanvas::OnEnable() {
    _mahjongPressed.Connect(MahjongButton::OnMahjongPressed, [this] { MahjongButtonOnOnMahjongPressed(); });
}

void MainCanvas::OnDisable() {
    _mahjongPressed.Reset();
}

void MainCanvas::Start() {
    if (location != Pelotrix::Location::Laboratory)
        return;
    DataSaver* registry = DataSaver::Instance();
    if (registry == nullptr || !registry->AllIncubatorsFilled())
        return;
    if (GameObject* notice = incubatorsFull.Get())
        notice->SetActive(true);
    OnActionMade.Raise();
}

void MainCanvas::MahjongButtonOnOnMahjongPressed() {
    if (location == Pelotrix::Location::Library || location == Pelotrix::Location::Mahjong)
        return;
    DataSaver* registry = DataSaver::Instance();
    if (registry == nullptr || !registry->LibraryAvailable())
        return;
    if (LibraryPopup* popup = libraryPopup.Get())
        popup->OpenPopup();
}

}  // namespace Pelotrix
