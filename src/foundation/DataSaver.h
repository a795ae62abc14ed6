#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "foundation/Catalogue.h"
#include "foundation/EnumTraits.h"
#include "foundation/Monster.h"
#include "foundation/PersistentSingleton.h"
#include "foundation/SavableValue.h"
#include "platform/core/Event.h"

namespace Pelotrix {

class LevelEnvSO;

// The registry of progress that several locations share: the highest star level reached per
// monster kind, the card slots that choose the mahjong mobs, whether the library is open and
// how many incubators hold an egg. One instance survives scene loads; everything it knows
// lives in the store.
class DataSaver : public Utils::PersistentSingleton<DataSaver> {
public:
    // The keys of the values it stores.
    static constexpr const char* kAmountOfChosedCardsKey = "amountOfChosedCards";
    static constexpr const char* kAmountOfFilledIncubatorsKey = "amountOfFilledIncubators";
    static constexpr const char* kLibraryAvailableKey = "libraryAvailable";
    static constexpr const char* kMonsterKeySuffix = "_monster";   // after a kind: its star level
    static constexpr const char* kCardKeySuffix = "_monsterCard";  // after a slot index: its card
    static constexpr int32_t kCardSlotCount = 5;                   // slots 0 to 4

    static inline Event<> OnCardAmountChanged;
    static inline Event<> OnMonsterAmountChanged;

    // The mahjong level asset whose selection the card slots fill; set by the scene builder.
    std::shared_ptr<LevelEnvSO> levelEnvSo;
    int32_t maxFilledIncubators = 4;

    bool LibraryAvailable() const { return _libraryAvailable->Value(); }
    int32_t AmountOfChosedCards() const { return _amountOfChosedCards->Value(); }
    int32_t AmountOfFilledIncubators() const { return _amountOfFilledIncubators->Value(); }

    void SaveUnlockedCard(const DNAMain::Monster& monster);
    bool CanBeUnlocked(MobType type, Stars star) const;
    // Throws std::out_of_range "Index is out of range" when the stored level is outside 0 to 3.
    // A level of another kind than an integer reads as None, with one warning per key.
    Stars GetMonsterStarsFromSaves(MobType type) const;
    void SaveMonster(MobType type, Stars stars);

    // ArgumentOutOfRangeException("star") for `Stars::None`, before anything is written.
    void SaveCard(MobType type, Stars star, int index);
    void RemoveSavedCard(const DNAMain::Monster& card, int index);
    bool IsHaveSlotCard(int index) const;
    // False, with a warning and `mob`/`star` untouched, when the slot text is not a kind name,
    // a comma and a star name of a card (One, Two or Three).
    bool GetSavedCard(MobType& mob, Stars& star, int index) const;
    void SaveCardToPrefs(MobType type, Stars star, int index);
    void SetCardSaveNull(int index);

    void IncreaseAmountOfFilledIncubators();
    void DecreaseAmountOfFilledIncubators();
    bool AllIncubatorsFilled() const;
    bool CanPlayMahjong() const;
    void MonsterClaimed();

    static std::string MonsterKey(MobType type) { return ToString(type) + kMonsterKeySuffix; }
    static std::string CardKey(int index) { return std::to_string(index) + kCardKeySuffix; }
    int32_t MaxChosenCards() const { return _maxChosenCards; }

    // The position of `value` among T's values in ascending order, or -1.
    template <typename T>
    static int GetEnumIndex(T value) {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        for (int i = 0; i < EnumCount<T>(); ++i) {
            if (static_cast<T>(i) == value)
                return i;
        }
        return -1;
    }
    // Throws std::out_of_range "Index is out of range" outside 0 .. count - 1.
    template <typename T>
    static T GetEnumFromIndex(int index) {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        if (index < 0 || index >= EnumCount<T>())
            throw std::out_of_range("Index is out of range");
        return static_cast<T>(index);
    }

protected:
    // Becomes the surviving instance (or removes a duplicate) and binds the persistent values.
    void Awake() override;
    // Once every component of the first scene exists: fills absent keys and puts the chosen
    // cards back into the mahjong selection.
    void Start() override;

private:
    void GiveLevelTile(MobType type, Stars star, int index);

    int32_t _maxChosenCards = kCardSlotCount;
    mutable std::set<std::string> _reportedLevels;
    std::unique_ptr<Utils::SavableValue<int32_t>> _amountOfChosedCards;
    std::unique_ptr<Utils::SavableValue<int32_t>> _amountOfFilledIncubators;
    std::unique_ptr<Utils::SavableValue<bool>> _libraryAvailable;
};

}  // namespace Pelotrix
