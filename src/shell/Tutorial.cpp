/*
 * Turns game events into first-time hints: a starting event shows a stage's overlay, a finishing
 * event hides it and stores the stage as done. Awake binds one stored flag per stage, OnEnable
 * connects the events, and Start opens the stage that belongs to the location. Both directions
 * meet in SetActiveTutorial, which does nothing for a stage whose flag is already true or could
 * not be bound. The stages are independent, and none waits for another to finish.
 */
#include "shell/Tutorial.h"

#include <exception>

#include "foundation/Counter.h"
#include "foundation/Exceptions.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAButton.h"
#include "laboratory/TapIncome.h"
#include "nursery/CardSlot.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"

// The islands and the mahjong slot row are separate parts of the game library; their events
// are heard whenever they are built in.
#if __has_include("nursery/IslandsController.h")
#include "nursery/IslandsController.h"
// OnEnable tests this again around the connections; the handlers are compiled either way, as they
// use no type from the optional header.
#define PELOTRIX_TUTORIAL_HEARS_ISLANDS 1
#endif
#if __has_include("mahjong/PlayerTile.h")
#include "mahjong/PlayerTile.h"
#define PELOTRIX_TUTORIAL_HEARS_TILES 1
#endif

namespace Pelotrix {

namespace {

std::unique_ptr<Utils::SavableValue<bool>> BindFlag(TutorialStage stage) {
    // Kept outside the try, so a stage without a key throws to the caller, while a flag that fails
    // to bind is logged and becomes null.
    const std::string& key = Tutorial::KeyOf(stage);
    try {
        return std::make_unique<Utils::SavableValue<bool>>(key, false, false);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tutorial: ") + e.what());
        return nullptr;
    }
}

}  // namespace

const std::string& Tutorial::KeyOf(TutorialStage stage) {
    // The order must follow the numeric values of TutorialStage, because the stage is the index. A
    // stage added before Done enlarges the array without a compile error, and its key would stay
    // default-constructed until one is listed here.
    static const std::array<std::string, kStageCount> keys{"tapTutor",   "dnaBuyTutor",  "incubatorTutor",
                                                           "mergeTutor", "libraryTutor", "mahjongTutor"};
    int index = static_cast<int>(stage);
    if (index < 0 || index >= kStageCount)
        throw ArgumentOutOfRangeException("stage");
    return keys[static_cast<size_t>(index)];
}

// Works on the store directly and needs no Tutorial in the scene. Done still throws, since the key
// is looked up before the try.
bool Tutorial::IsStageDone(TutorialStage stage) {
    const std::string& key = KeyOf(stage);
    KeyValueStore& store = Prefs::Get();
    if (!store.HasKey(key))
        return false;
    std::string text = store.GetString(key, "");
    if (text.empty())
        return false;
    try {
        return Utils::DecodeStored<bool>(text, key);
    } catch (const std::exception&) {
        return false;
    }
}

// Has to come before the first event and before Start: a stage whose flag is still null is
// ignored, and the event that should have started or finished it is lost.
void Tutorial::Awake() {
    _tapTutorial = BindFlag(TutorialStage::TapTutorial);
    _dnaBuyTutorial = BindFlag(TutorialStage::DNABuyTutorial);
    _incubatorTutorial = BindFlag(TutorialStage::IncubatorTutorial);
    _libraryTutorial = BindFlag(TutorialStage::LibraryTutorial);
    _mergeTutorial = BindFlag(TutorialStage::MergeTutorial);
    _mahjongTutorial = BindFlag(TutorialStage::MahjongTutorial);
}

void Tutorial::OnEnable() {
    // Each event has a fixed slot among the nine. Without the optional headers slots 5 and 6, or
    // slot 8, stay unconnected, and OnDisable resets them with the rest.
    auto& s = _subscriptions;
    s[0].Connect(DNAMain::Counter::OnCoinsAmountChanged,
                 [this](int32_t amount) { CounterOnOnCoinsAmountChanged(amount); });
    s[1].Connect(TapIncome::OnTapMaded, [this] { TapIncomeOnOnTapMaded(); });
    s[2].Connect(DNAButton::OnDNABought, [this](DNAType type) { DNAButtonOnOnDNABought(type); });
    s[3].Connect(Incubator::Incubator::OnIncubatorTapped, [this] { IncubatorOnOnIncubatorTapped(); });
    s[4].Connect(Incubator::Incubator::OnEggSpawned, [this] { IncubatorOnOnEggSpawned(); });
#ifdef PELOTRIX_TUTORIAL_HEARS_ISLANDS
    s[5].Connect(IslandsController::OnMergeAvailable, [this] { IslandsControllerOnOnMergeAvailable(); });
    s[6].Connect(IslandsController::OnMergeMade, [this] { IslandsControllerOnOnMergeMade(); });
#endif
    s[7].Connect(CardSlot::OnCardChoosed, [this] { CardObjectOnOnCardSelected(); });
#ifdef PELOTRIX_TUTORIAL_HEARS_TILES
    s[8].Connect(PlayerTile::OnTileTapped, [this] { PlayerTileOnOnTileTapped(); });
#endif
}

void Tutorial::OnDisable() {
    for (Subscription& subscription : _subscriptions)
        subscription.Reset();
}

void Tutorial::Start() {
    switch (location) {
        case Location::Laboratory:
            StartTutorial(TutorialStage::TapTutorial);
            break;
        case Location::Mahjong:
            StartTutorial(TutorialStage::MahjongTutorial);
            break;
        case Location::Library:
            StartTutorial(TutorialStage::LibraryTutorial);
            break;
        case Location::Incubator:
            // An egg restored from the store shows up while the location is being built,
            // before this component listens; it counts as an egg that showed up.
            for (auto* incubator : gameObject().scene().FindObjectsOfType<Incubator::Incubator>()) {
                if (!incubator->IsEmpty()) {
                    StartTutorial(TutorialStage::IncubatorTutorial);
                    break;
                }
            }
            break;
        // Nothing opens with this location; the merge hint waits for the event that a merge is
        // available.
        case Location::Nurseling:
            break;
    }
}

// Also false when the flag could not be bound, so false does not promise that the hint can still
// appear.
bool Tutorial::IsDone(TutorialStage stage) const {
    Utils::SavableValue<bool>* flag = FlagOf(stage);
    return flag != nullptr && flag->Value();
}

void Tutorial::StartTutorial(TutorialStage stage) {
    // Changes even if SetActiveTutorial then returns early, so Stage() names the last stage asked
    // for, not necessarily one on screen.
    _stage = stage;
    SetActiveTutorial(true);
}

// The stage need not have been started. A DNA purchase made before the coins pass 25 marks that
// stage done, and its hint then never appears.
void Tutorial::FinishTutorial(TutorialStage stage) {
    _stage = stage;
    SetActiveTutorial(false);
}

void Tutorial::SetActiveTutorial(bool isActive) {
    // Comes ahead of the flag check so that Done fails loudly; FlagOf gives null for it, and the
    // call would otherwise just return.
    Ref<GameObject>& overlay = OverlayOf(_stage);  // throws for a stage past the last
    Utils::SavableValue<bool>* flag = FlagOf(_stage);
    // Repeated events end here: a second tap finds the flag true and neither writes nor raises
    // anything.
    if (flag == nullptr || flag->Value())
        return;
    if (GameObject* object = overlay.Get())
        object->SetActive(isActive);
    if (!isActive) {
        // Set before the event is raised, so a listener that calls IsDone sees true, and one that
        // finishes the same stage again is stopped by the check above.
        flag->SetValue(true);
        OnStageFinished.Raise(_stage);
    }
}

// An overlay that is not set comes back as an empty Ref and is no error; only a value without an
// overlay of its own throws.
Ref<GameObject>& Tutorial::OverlayOf(TutorialStage stage) {
    switch (stage) {
        case TutorialStage::TapTutorial:
            return tapTutorial;
        case TutorialStage::DNABuyTutorial:
            return dnaBuyTutorial;
        case TutorialStage::IncubatorTutorial:
            return incubatorTutorial;
        case TutorialStage::MergeTutorial:
            return mergeMonstersTutorial;
        case TutorialStage::LibraryTutorial:
            return libraryTutorial;
        case TutorialStage::MahjongTutorial:
            return mahjongTutorial;
        case TutorialStage::Done:
            break;
    }
    throw ArgumentOutOfRangeException("stage");
}

Utils::SavableValue<bool>* Tutorial::FlagOf(TutorialStage stage) const {
    switch (stage) {
        case TutorialStage::TapTutorial:
            return _tapTutorial.get();
        case TutorialStage::DNABuyTutorial:
            return _dnaBuyTutorial.get();
        case TutorialStage::IncubatorTutorial:
            return _incubatorTutorial.get();
        case TutorialStage::MergeTutorial:
            return _mergeTutorial.get();
        case TutorialStage::LibraryTutorial:
            return _libraryTutorial.get();
        case TutorialStage::MahjongTutorial:
            return _mahjongTutorial.get();
        case TutorialStage::Done:
            break;
    }
    return nullptr;
}

void Tutorial::CounterOnOnCoinsAmountChanged(int32_t amount) {
    // Strictly above: 25 coins show nothing, 26 start the hint. Further changes above the limit
    // switch the same overlay on again, and a fall back to 25 or less does not hide it; the
    // purchase does.
    if (amount > kDnaHintCoins)
        StartTutorial(TutorialStage::DNABuyTutorial);
}

void Tutorial::TapIncomeOnOnTapMaded() {
    FinishTutorial(TutorialStage::TapTutorial);
}

void Tutorial::DNAButtonOnOnDNABought(DNAType) {
    FinishTutorial(TutorialStage::DNABuyTutorial);
}

void Tutorial::IncubatorOnOnIncubatorTapped() {
    FinishTutorial(TutorialStage::IncubatorTutorial);
}

void Tutorial::IncubatorOnOnEggSpawned() {
    // The same stage that Start opens for a restored egg, so an egg reported both ways does no
    // harm beyond showing the overlay twice.
    StartTutorial(TutorialStage::IncubatorTutorial);
}

void Tutorial::IslandsControllerOnOnMergeAvailable() {
    StartTutorial(TutorialStage::MergeTutorial);
}

void Tutorial::IslandsControllerOnOnMergeMade() {
    FinishTutorial(TutorialStage::MergeTutorial);
}

void Tutorial::CardObjectOnOnCardSelected() {
    FinishTutorial(TutorialStage::LibraryTutorial);
}

void Tutorial::PlayerTileOnOnTileTapped() {
    FinishTutorial(TutorialStage::MahjongTutorial);
}

}  // namespace Pelotrix
