/*
 * Shows one card and tracks whether it is unlocked and chosen. InitCard fills the pictures, binds
 * two saved flags, unlocks the card if it is due and puts an already chosen card back into a slot.
 * A press leads to ChooseCard, which marks the row and passes the card to the slots controller;
 * the CardSlot event undoes that when the card leaves its slot. _isPicked guards the current pick,
 * while _isChoosed is the saved record of it. InitNurselingCard is the display-only route.
 */
#include "nursery/CardObject.h"

#include <exception>
#include <stdexcept>

#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "nursery/CardCollectionPart.h"
#include "nursery/CardPictures.h"
#include "nursery/CardSlot.h"
#include "nursery/CardSlotsController.h"
#include "platform/core/Debug.h"
#include "platform/ui/RectTransform.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

// The key is built from the texts of kind and star, so changing either text would leave flags
// already saved under the old key unread.
std::string CardObject::UnlockedKey(const Card& card) {
    return ToString(card.Type) + ToString(card.Star) + kUnlockedKeySuffix;
}

std::string CardObject::ChosenKey(const Card& card) {
    return ToString(card.Type) + ToString(card.Star) + kChosenKeySuffix;
}

// Gives the kinds other than the card's own, in this fixed order: for Strength the result is
// Agility, Atom, Love.
std::vector<DNAType> CardObject::BarKinds(DNAType type) {
    std::vector<DNAType> kinds;
    for (DNAType kind : {DNAType::Agility, DNAType::Strength, DNAType::Atom, DNAType::Love}) {
        if (kind != type)
            kinds.push_back(kind);
    }
    return kinds;
}

void CardObject::OnEnable() {
    _cardUnchoosed.Connect(CardSlot::OnCardUnchoosed,
                           [this](CardPtr card) { CardSlotOnOnCardUnchoosed(card); });
}

void CardObject::OnDisable() {
    _cardUnchoosed.Reset();
}

void CardObject::ShowPictures(const Card& card) {
    ShowSprite(monster.Get(), card.MonsterSprite, true);
    if (card.Shirt)
        ShowSprite(main.Get(), card.Shirt->Card);
}

void CardObject::InitCard(const CardPtr& card, const Stats& stats, DNAType type) {
    if (!card)
        return;
    _card = card;
    ShowPictures(*card);
    ShowSprite(blockedMonster.Get(), card->LockedMonsterSprite, true);
    if (card->Shirt)
        ShowSprite(blockedMain.Get(), card->Shirt->LockedCard);

    // Button and row are looked up before the flags are acted on, because UnlockCard and
    // ChooseCard below both use them.
    _button = GetComponent<Button>();
    _cardCollectionPart = GetComponentInParent<CardCollectionPart>(true);
    bool readable = BindFlags(*card);
    if (Button* button = _button.Get()) {
        // The card starts out unpressable; UnlockCard is what enables the button again.
        button->interactable = false;
        // Zero means no listener is bound yet. Without this test a second InitCard on the same
        // object would make one press run PressButton twice.
        if (_clickListener == 0)
            _clickListener = button->onClick.AddListener([this] { PressButton(); });
    }

    InitStats(stats, type);
    SetStars(card->Star);
    // A card whose saved flags cannot be read stays locked for this visit; the stored text is
    // left as it is.
    if (!readable)
        return;

    if (_isCardUnlocked->Value()) {
        UnlockCard();
    } else {
        DataSaver* saver = DataSaver::Instance();
        bool canBeUnlocked = false;
        try {
            // With no saver present the card simply stays locked.
            canBeUnlocked = saver != nullptr && saver->CanBeUnlocked(card->Type, card->Star);
        } catch (const std::out_of_range&) {
            // One kind's damaged star level must not stop the rest of the library from building.
            Debug::LogWarning("Card " + UnlockedKey(*card) + " stays locked: the saved star level of " +
                              ToString(card->Type) + " (\"" + saver->MonsterKey(card->Type) +
                              "\") is not a star level");
        }
        if (canBeUnlocked) {
            UnlockCard();
            // Recording the unlock lets a later InitCard take the first branch without asking the
            // saver again.
            _isCardUnlocked->SetValue(true);
        }
    }
    if (_isChoosed->Value())
        ChooseCard();
}

bool CardObject::BindFlags(const Card& card) {
    // Flags of a previously shown card are dropped first, so they cannot be changed on behalf of
    // the new one.
    _isCardUnlocked.reset();
    _isChoosed.reset();
    try {
        _isCardUnlocked = std::make_unique<Utils::SavableValue<bool>>(UnlockedKey(card), false, false);
        _isChoosed = std::make_unique<Utils::SavableValue<bool>>(ChosenKey(card), false, false);
        return true;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Card ") + UnlockedKey(card) + " stays locked: " + e.what());
        // It is both flags or neither: if the second one fails, the first is released as well, and
        // ChooseCard then refuses the card because _isChoosed is null.
        _isCardUnlocked.reset();
        _isChoosed.reset();
        return false;
    }
}

// Binds no flags and no button, so an object set up only this way cannot be chosen.
void CardObject::InitNurselingCard(const CardPtr& card, const Stats& stats, DNAType type) {
    if (!card)
        return;
    _card = card;
    ShowPictures(*card);
    InitStats(stats, type);
    SetStars(card->Star);
}

void CardObject::ChooseCard() {
    if (_isPicked || !_card || !_isChoosed)
        return;
    CardSlotsController* slots = CardSlotsController::Instance();
    if (slots == nullptr)
        return;
    // Two star levels of one monster kind cannot be in slots together: the test is on the kind,
    // not on the card.
    if (slots->IsTypeChosed(_card->Type)) {
        Debug::Log("This type already chosed");
        return;
    }
    if (!slots->HaveEmptySlot())
        return;
    if (CardCollectionPart* row = _cardCollectionPart.Get())
        row->SetChosen();
    // Set only after every refusal above, so a refused card can be tried again later.
    _isPicked = true;
    // The flag is already true when InitCard restores a saved choice; the card then goes to its
    // slot without a rectangle. A fresh pick saves the flag first and passes the card's own
    // rectangle along.
    if (_isChoosed->Value()) {
        slots->SetCardToSlot(_card);
        return;
    }
    _isChoosed->SetValue(true);
    if (RectTransform* rect = GetComponent<RectTransform>())
        slots->SetCardToSlot(_card, *rect);
    else
        slots->SetCardToSlot(_card);
}

// The haptic plays even when ChooseCard refuses the card.
void CardObject::PressButton() {
    ChooseCard();
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
}

void CardObject::UnlockCard() {
    if (GameObject* lock = lockingObject.Get())
        lock->SetActive(false);
    if (CardCollectionPart* row = _cardCollectionPart.Get())
        row->HaveUnlockedCard();
    if (Button* button = _button.Get())
        button->interactable = true;
}

void CardObject::SetStars(Stars star) {
    ShowStarIcons(stars, star);
}

void CardObject::InitStats(const Stats& stats, DNAType type) {
    if (Text* name = nameTextMesh.Get())
        name->text = stats.Name;
    InitBars(stats, type);
}

const Sprite& CardObject::BarSprite(DNAType type) const {
    switch (type) {
        case DNAType::Atom:
            return atomBar;
        case DNAType::Agility:
            return agilityBar;
        case DNAType::Strength:
            return strengthBar;
        case DNAType::Love:
            return loveBar;
    }
    // Reached only by a value outside the four kinds, which falls back to the atom picture.
    return atomBar;
}

void CardObject::InitBars(const Stats& stats, DNAType type) {
    std::vector<DNAType> kinds = BarKinds(type);
    // Stops at the shorter list, so surplus bars keep their look. An unset bar still uses up its
    // kind: if bar 1 is missing, bar 2 shows the third kind, not the second.
    for (size_t i = 0; i < bars.size() && i < kinds.size(); ++i) {
        UiImage* bar = bars[i].Get();
        if (bar == nullptr)
            continue;
        ShowSprite(bar, BarSprite(kinds[i]));
        bar->fillAmount = stats.Amount(kinds[i]);
    }
}

void CardObject::CardSlotOnOnCardUnchoosed(const CardPtr& obj) {
    // Each listening card hears of every released card and reacts only when the pointer is its
    // own.
    if (!obj || obj != _card)
        return;
    _isPicked = false;
    if (CardCollectionPart* row = _cardCollectionPart.Get())
        row->SetUnchosen();
    // The flag is null for a card whose saved flags could not be read or were never bound.
    if (_isChoosed)
        _isChoosed->SetValue(false);
}

}  // namespace Pelotrix
