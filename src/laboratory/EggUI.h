#pragma once

#include <functional>
#include <memory>

#include "foundation/Catalogue.h"
#include "foundation/Egg.h"
#include "laboratory/EggSO.h"
#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

namespace Pelotrix {

class Button;
class CanvasGroup;
class EggVisual;
class ParticleEffect;
class Text;
class UIFadeOut;

// The egg screen. In the laboratory it presents a new egg (title in the rarity's colour, an
// upgrade for a rewarded video, then hatch, which sends the egg to the incubators); at an
// incubator it opens a ripe egg (tap to crack, the monster shows, hatch sends it to the
// nursery). The component sits above `main`, so it keeps listening while the screen is hidden.
class EggUI : public Component {
public:
    // Object names of the egg screen (the automation contract's names).
    static constexpr const char* kMainName = "EggScreenMain";
    static constexpr const char* kTitleName = "EggTitle";
    static constexpr const char* kUpgradeButtonName = "UpgradeButton";
    static constexpr const char* kHatchNoThanksButtonName = "HatchNoThanksButton";
    static constexpr const char* kCrackButtonName = "CrackButton";
    static constexpr const char* kHatchButtonName = "HatchButton";

    static inline Event<DNAMain::Rare> OnUpgradeClaimed;

    static constexpr int IncubatorIndex = 2;
    static constexpr int NurseryIndex = 3;

    Ref<Button> crackButton;
    Ref<Button> hatchButtonNoThanks;
    Ref<Button> upgradeButton;  // a rewarded-video button: it handles its own click
    Ref<Button> hatchButton;
    Ref<EggVisual> eggVisual;
    Ref<GameObject> main;
    std::shared_ptr<const EggSO> eggs;  // not read by the screen
    Ref<ParticleEffect> poofParticle;
    Ref<Text> titleText;
    Ref<UIFadeOut> upgradeButtonFadeOut;
    Ref<UIFadeOut> hatchButtonNoThanksFadeOut;
    Ref<UIFadeOut> crackButtonFadeOut;
    Ref<UIFadeOut> hatchButtonFadeOut;
    Ref<UIFadeOut> tapText;
    Ref<UIFadeOut> titleTextFadeOut;

    // The navigation bar's group: while the screen is up its buttons ignore taps and it shows
    // dimmed, so the egg can only leave through hatch.
    Ref<CanvasGroup> navigationBar;

    // Loads a location by build index, as the navigation bar does; unset, the screen plays the
    // soft impact and loads through the scene manager itself.
    std::function<void(int)> loadScene;

    // Title colours per rarity.
    Color Common = Color::White();
    Color Uncommon = Color::White();
    Color Rare = Color::White();
    Color Epic = Color::White();
    Color Legendary = Color::White();

    bool isButtonAssigned = false;
    bool isUpgraded = false;

    // Shows the screen for `egg`. ArgumentOutOfRangeException("location") for a place other
    // than the laboratory or an incubator, ArgumentNullException("egg") without an egg.
    void Init(DNAMain::EggPtr egg, EggUILocation location, EggAnimations animation);
    void Crack();
    // Deposits the egg (laboratory) or its monster (incubator) and leaves for the next
    // location. ArgumentOutOfRangeException("location") for any other place.
    void Hatch();
    // Rewarded-video handler: only EggUpgrade is this screen's.
    void UpgradeEgg(RWType type);
    void ShowClaimMonsterButton();
    void HideTapText();
    void Poof();

    // "<Rarity> egg" in the laboratory, "<Rarity> <Monster>" at an incubator.
    static std::string TitleFor(const DNAMain::Egg& egg, EggUILocation location);
    Color ColorOf(DNAMain::Rare rare) const;

    const DNAMain::EggPtr& CurrentEgg() const { return _egg; }
    EggUILocation CurrentLocation() const { return _location; }

protected:
    void OnEnable() override;  // listens to rewarded-video payouts
    void OnDisable() override;
    void Start() override;  // hides the screen unless an egg is shown already

private:
    Routine LaboratorySequence();
    Routine Leave(int target);

    DNAMain::EggPtr _egg;
    EggUILocation _location = EggUILocation::Laboratory;
    RoutineHandle _sequence;
    bool _isLeaving = false;
    Subscription _rewarded;
};

}  // namespace Pelotrix
