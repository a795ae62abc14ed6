#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

class Button;

// The navigation bar of a location: five buttons that load the locations by build index. The
// current location's button is marked with the `active` sprite and disabled; the mahjong
// button works only with a full set of chosen cards, the library button only once the library
// is open. Each start is also the moment an interstitial may be shown.
class SceneController : public Component {
public:
    // The automation contract's names of the navigation bar's buttons.
    static constexpr const char* kLaboratoryButtonName = "LaboratoryButton";
    static constexpr const char* kIncubatorButtonName = "IncubatorButton";
    static constexpr const char* kNurseryButtonName = "NurseryButton";
    static constexpr const char* kMahjongButtonName = "MahjongButton";
    static constexpr const char* kLibraryButtonName = "LibraryButton";

    static constexpr int LaboratoryIndex = 1;
    static constexpr int IncubatorIndex = 2;
    static constexpr int NurseryIndex = 3;
    static constexpr int MahjongIndex = 4;
    static constexpr int LibraryIndex = 5;

    TextureId active = kNoTexture;
    Ref<Button> laboratoryButton;
    Ref<Button> incubatorButton;
    Ref<Button> nurseryButton;
    Ref<Button> mahjongButton;
    Ref<Button> libraryButton;
    // Asks the ad facade for an interstitial (which decides by its own rules whether one is
    // shown); set by the scene builder. Called at every start.
    std::function<void()> showInterstitial;

    // Soft-impact haptic, then the scene replaces the current one at the end of the frame.
    void LoadScene(int sceneIndex);
    // Both leave the current location's own button alone, so it stays marked and disabled.
    void ChangeMahjongState();
    void ChangeLibraryState();

protected:
    void OnEnable() override;  // listens to changes of the chosen cards
    void OnDisable() override;
    void Start() override;  // wires the clicks, marks the current button, asks for an interstitial

private:
    Button* ButtonOf(int sceneIndex) const;

    Subscription _mahjongCardsChanged;
    Subscription _libraryCardsChanged;
};

}  // namespace Pelotrix
