/*
 * Presents an egg and sends it on to the next scene. Init stores the egg and its location, sets
 * the title, passes the egg to the visual, then either shows the tap hint and crack button or
 * starts the timed laboratory sequence. In the laboratory a rewarded video raises
 * OnUpgradeClaimed, and the replacement egg comes in through another Init. At the incubator,
 * cracking runs in the visual, which calls back when the monster appears. Hatch hands over the egg
 * or its monster, and Leave loads the target scene after a short wait.
 */
#include "laboratory/EggUI.h"

#include <string>
#include <utility>

#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "laboratory/EggVisual.h"
#include "monetization/CustomAnalytics.h"
#include "monetization/RWButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/UIFadeOut.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

namespace {

void ShowFading(const Ref<UIFadeOut>& element) {
    if (UIFadeOut* fade = element.Get())
        fade->Show();
}

void HideAtOnce(const Ref<UIFadeOut>& element) {
    if (UIFadeOut* fade = element.Get())
        fade->HideInstantly();
}

}  // namespace

void EggUI::OnEnable() {
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType type) { UpgradeEgg(type); });
}

void EggUI::OnDisable() {
    _rewarded.Reset();
}

void EggUI::Start() {
    // A laboratory restoring its judged egg shows it before this screen starts.
    if (_egg)
        return;
    if (GameObject* root = main.Get())
        root->SetActive(false);
}

void EggUI::Init(DNAMain::EggPtr egg, EggUILocation location, EggAnimations animation) {
    // Both checks come before any change, so a rejected call leaves the screen and the current egg
    // as they were.
    if (location != EggUILocation::Laboratory && location != EggUILocation::Incubator)
        throw ArgumentOutOfRangeException("location");
    if (!egg)
        throw ArgumentNullException("egg");
    if (GameObject* root = main.Get())
        root->SetActive(true);
    if (CanvasGroup* bar = navigationBar.Get()) {
        bar->interactable = false;
        bar->alpha = 0.5f;
    }
    _egg = std::move(egg);
    if (EggVisual* visual = eggVisual.Get()) {
        // The 3D egg lives in the world, outside the interface root.
        visual->gameObject().SetActive(true);
        // isUpgraded was set by UpgradeEgg before the replacement arrived, so the visual can tell
        // an upgraded egg from a first one.
        visual->SetEggVisual(_egg, animation, isUpgraded);
    }
    _location = location;
    // Init runs again for an upgraded egg. Without this flag each run would add another set of
    // listeners, and one tap would call its handler several times.
    if (!isButtonAssigned) {
        isButtonAssigned = true;
        // The listeners hold a Ref instead of a bare pointer and look the screen up at each click,
        // doing nothing when it is gone.
        Ref<EggUI> self = this;
        auto hatch = [self] {
            if (EggUI* screen = self.Get())
                screen->Hatch();
        };
        if (Button* button = hatchButtonNoThanks.Get())
            button->onClick.AddListener(hatch);
        if (Button* button = crackButton.Get())
            button->onClick.AddListener([self] {
                if (EggUI* screen = self.Get())
                    screen->Crack();
            });
        if (Button* button = hatchButton.Get())
            button->onClick.AddListener(hatch);
    }
    if (Text* title = titleText.Get()) {
        title->color = ColorOf(_egg->Rare());
        title->text = TitleFor(*_egg, _location);
    }
    // A sequence still waiting from the egg this one replaces must not show its buttons.
    StopRoutine(_sequence);
    _sequence = {};
    // The title is not shown here: it can name the monster, so it waits for
    // ShowClaimMonsterButton.
    if (_location == EggUILocation::Incubator) {
        ShowFading(tapText);
        if (UIFadeOut* crack = crackButtonFadeOut.Get())
            crack->ShowInstantly();
        return;
    }
    _sequence = StartRoutine(LaboratorySequence());
}

// Title at once, upgrade button after 0.5 s, and the no-thanks button 2 s later, at 2.5 s. A
// Legendary or already upgraded egg has no upgrade to offer, so it gets the plain hatch button at
// 0.5 s and the sequence ends.
Routine EggUI::LaboratorySequence() {
    ShowFading(titleTextFadeOut);
    co_await WaitSeconds(0.5f);
    if (_egg->Rare() == DNAMain::Rare::Legendary || isUpgraded) {
        ShowFading(hatchButtonFadeOut);
        co_return;
    }
    ShowFading(upgradeButtonFadeOut);
    co_await WaitSeconds(2.0f);
    ShowFading(hatchButtonNoThanksFadeOut);
}

std::string EggUI::TitleFor(const DNAMain::Egg& egg, EggUILocation location) {
    if (location == EggUILocation::Laboratory)
        return ToString(egg.Rare()) + " egg";
    // Without a monster there is no kind to name, so the rarity stands alone.
    if (!egg.Monster())
        return ToString(egg.Rare());
    return ToString(egg.Rare()) + " " + ToString(egg.Monster()->Type());
}

Color EggUI::ColorOf(DNAMain::Rare rare) const {
    switch (rare) {
        case DNAMain::Rare::Common:
            return Common;
        case DNAMain::Rare::Uncommon:
            return Uncommon;
        case DNAMain::Rare::Rare:
            return Rare;
        case DNAMain::Rare::Epic:
            return Epic;
        case DNAMain::Rare::Legendary:
            return Legendary;
    }
    // Reached by a value outside the five rarities; a new rarity needs its own case and colour
    // above.
    throw ArgumentOutOfRangeException("rare");
}

void EggUI::UpgradeEgg(RWType type) {
    if (type != RWType::EggUpgrade || !_egg)
        return;
    HideAtOnce(titleTextFadeOut);
    HideAtOnce(hatchButtonNoThanksFadeOut);
    HideAtOnce(upgradeButtonFadeOut);
    // Stopped so that a sequence still waiting cannot fade the no-thanks button in again after it
    // was hidden.
    StopRoutine(_sequence);
    _sequence = {};
    // Set before the event is raised, because a listener may call Init straight away, and Init and
    // the laboratory sequence both read the flag.
    isUpgraded = true;
    OnUpgradeClaimed.Raise(_egg->Rare());
}

void EggUI::Crack() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    if (EggVisual* visual = eggVisual.Get())
        visual->Tap();
}

// Called by the visual once the cracking clip has reached the monster.
void EggUI::ShowClaimMonsterButton() {
    ShowFading(titleTextFadeOut);
    ShowFading(hatchButtonFadeOut);
}

void EggUI::HideTapText() {
    HideAtOnce(tapText);
}

void EggUI::Poof() {
    if (ParticleEffect* poof = poofParticle.Get())
        poof->Play();
}

void EggUI::Hatch() {
    // Both hatch buttons stay up while the screen leaves; one egg goes once.
    if (_isLeaving || !_egg)
        return;
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    int target = 0;
    DNAMain::DataTransferManager* handOver = DNAMain::DataTransferManager::instance();
    // The location decides both what is handed over and where to go: the monster to the nursery,
    // or the whole egg to the incubators. The deposit is made before the scene change starts.
    switch (_location) {
        case EggUILocation::Incubator:
            if (handOver != nullptr)
                handOver->SaveMonster(_egg->Monster());
            target = NurseryIndex;
            break;
        case EggUILocation::Laboratory:
            if (handOver != nullptr)
                handOver->SaveEgg(_egg);
            // An egg without a monster is reported as Empty.
            if (::Ads::CustomAnalytics* analytics = ::Ads::CustomAnalytics::Analytics.Get())
                analytics->EggReceived(_egg->Monster() ? _egg->Monster()->Type() : MobType::Empty,
                                       isUpgraded);
            target = IncubatorIndex;
            break;
        default:
            throw ArgumentOutOfRangeException("location");
    }
    // Set after the switch, so a location that throws does not leave the screen marked as leaving.
    _isLeaving = true;
    Poof();
    if (EggVisual* visual = eggVisual.Get())
        visual->gameObject().SetActive(false);
    StartRoutine(Leave(target));
}

Routine EggUI::Leave(int target) {
    // The current scene stays for half a second, in which the poof started by Hatch can play.
    co_await WaitSeconds(0.5f);
    if (loadScene) {
        loadScene(target);
        co_return;
    }
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    SceneManager::LoadScene(target);
}

}  // namespace Pelotrix
