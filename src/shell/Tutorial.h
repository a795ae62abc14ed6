#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Catalogue.h"
#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/TutorialStage.h"

namespace Pelotrix {

// The first-time hints of one location. Each stage's overlay is switched on when the game
// reaches the situation it explains and off for good by the action it asks for; a stage that
// is done (its key is true) never switches its overlay again, in any location.
class Tutorial : public Component {
public:
    static constexpr int kStageCount = static_cast<int>(TutorialStage::Done);
    // Coins above this start the DNA purchase hint.
    static constexpr int32_t kDnaHintCoins = 25;

    // A stage has just turned done (raised once per stage, ever).
    static inline Event<TutorialStage> OnStageFinished;

    Location location = Location::Laboratory;
    // The overlays this location provides; a stage without one is still marked done by its
    // finishing action.
    Ref<GameObject> tapTutorial;
    Ref<GameObject> dnaBuyTutorial;
    Ref<GameObject> incubatorTutorial;
    Ref<GameObject> mergeMonstersTutorial;
    Ref<GameObject> libraryTutorial;
    Ref<GameObject> mahjongTutorial;

    // The store key of a stage's done flag; ArgumentOutOfRangeException("stage") for Done.
    static const std::string& KeyOf(TutorialStage stage);
    // Whether the store holds the stage as done (false for a missing or unreadable value).
    static bool IsStageDone(TutorialStage stage);

    bool IsDone(TutorialStage stage) const;
    TutorialStage Stage() const { return _stage; }

    void StartTutorial(TutorialStage stage);
    void FinishTutorial(TutorialStage stage);

    void CounterOnOnCoinsAmountChanged(int32_t amount);
    void TapIncomeOnOnTapMaded();
    void DNAButtonOnOnDNABought(DNAType type);
    void IncubatorOnOnIncubatorTapped();
    void IncubatorOnOnEggSpawned();
    void IslandsControllerOnOnMergeAvailable();
    void IslandsControllerOnOnMergeMade();
    void CardObjectOnOnCardSelected();
    void PlayerTileOnOnTileTapped();

protected:
    // Binds the six done flags.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Starts the stage the location opens with.
    void Start() override;

private:
    // Shows (true) or hides and marks done (false) the overlay of `_stage`.
    void SetActiveTutorial(bool isActive);
    Ref<GameObject>& OverlayOf(TutorialStage stage);
    Utils::SavableValue<bool>* FlagOf(TutorialStage stage) const;

    // The done flags; one whose stored value cannot be read stays empty (its stage is left
    // alone rather than shown or overwritten).
    std::unique_ptr<Utils::SavableValue<bool>> _tapTutorial;
    std::unique_ptr<Utils::SavableValue<bool>> _dnaBuyTutorial;
    std::unique_ptr<Utils::SavableValue<bool>> _incubatorTutorial;
    std::unique_ptr<Utils::SavableValue<bool>> _mergeTutorial;
    std::unique_ptr<Utils::SavableValue<bool>> _libraryTutorial;
    std::unique_ptr<Utils::SavableValue<bool>> _mahjongTutorial;
    TutorialStage _stage = TutorialStage::TapTutorial;
    std::array<Subscription, 9> _subscriptions;
};

}  // namespace Pelotrix
