#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "foundation/SavableValue.h"
#include "nursery/Card.h"
#include "nursery/Stats.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

class CardCollectionPart;

// One card view of the library (or of the nursery's card popup): locked, unlocked, or
// unlocked and chosen into a slot. The unlocked and chosen flags persist per card under keys
// made of the kind and star names ("OwlTwo_card", "OwlTwo_cardChosed").
class CardObject : public Component {
public:
    // A card view of the library is named by its card: kViewPrefix + "OwlTwo" (the automation
    // contract's "Card_<Kind><Stars>").
    static constexpr const char* kViewPrefix = "Card_";
    // The key of a card's flag is its kind and star names followed by one of these.
    static constexpr const char* kUnlockedKeySuffix = "_card";
    static constexpr const char* kChosenKeySuffix = "_cardChosed";

    std::vector<Ref<GameObject>> stars;  // at least three, one-star icon first
    Ref<UiImage> monster;
    Ref<UiImage> main;
    Ref<UiImage> blockedMain;
    Ref<UiImage> blockedMonster;
    Ref<GameObject> lockingObject;
    Ref<GameObject> chosenObject;
    std::vector<Ref<UiImage>> bars;  // three
    Ref<Text> nameTextMesh;
    Sprite atomBar;
    Sprite agilityBar;
    Sprite strengthBar;
    Sprite loveBar;

    void InitCard(const CardPtr& card, const Stats& stats, DNAType type);
    // The nursery's popup: pictures, stats and stars only; no flags, the button untouched.
    void InitNurselingCard(const CardPtr& card, const Stats& stats, DNAType type);
    void ChooseCard();
    // The view's click: choose, then the soft haptic.
    void PressButton();
    void UnlockCard();
    // ArgumentOutOfRangeException("stars") above Three.
    void SetStars(Stars star);
    void InitStats(const Stats& stats, DNAType type);
    // The three DNA kinds other than `type`, in the order Agility, Strength, Atom, Love.
    void InitBars(const Stats& stats, DNAType type);
    void CardSlotOnOnCardUnchoosed(const CardPtr& obj);

    static std::string UnlockedKey(const Card& card);
    static std::string ChosenKey(const Card& card);
    // The kinds the bars of a card of DNA kind `type` show, in bar order.
    static std::vector<DNAType> BarKinds(DNAType type);

    const CardPtr& card() const { return _card; }
    bool IsPicked() const { return _isPicked; }
    bool IsCardUnlocked() const { return _isCardUnlocked && _isCardUnlocked->Value(); }
    bool IsChoosed() const { return _isChoosed && _isChoosed->Value(); }

protected:
    void OnEnable() override;  // listens to the slots giving cards back
    void OnDisable() override;

private:
    void ShowPictures(const Card& card);
    bool BindFlags(const Card& card);
    const Sprite& BarSprite(DNAType type) const;

    Ref<Button> _button;
    uint64_t _clickListener = 0;
    CardPtr _card;
    Ref<CardCollectionPart> _cardCollectionPart;
    bool _isPicked = false;
    std::unique_ptr<Utils::SavableValue<bool>> _isCardUnlocked;
    std::unique_ptr<Utils::SavableValue<bool>> _isChoosed;
    Subscription _cardUnchoosed;
};

}  // namespace Pelotrix
