/*
 * Keeps the player's progress in the key-value store: a star level per monster kind, the chosen
 * card slots, and a few counters and flags. Awake binds the saved values that later methods use
 * without a test, so it must run first. Start then fills in absent keys and copies stored cards
 * into the mahjong level asset through GiveLevelTile. Afterwards SaveCard and RemoveSavedCard
 * change slot and count together, and the count decides whether mahjong can be played.
 */
#include "foundation/DataSaver.h"

#include <algorithm>

#include "mahjong/LevelEnvSO.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

namespace {
// Stored as ordinary text, so an emptied slot still has its key. It contains no comma and
// therefore cannot be mistaken for a card.
constexpr const char* kEmptySlot = "null";
}

void DataSaver::Awake() {
    Utils::PersistentSingleton<DataSaver>::Awake();
    _amountOfChosedCards = std::make_unique<Utils::SavableValue<int32_t>>(kAmountOfChosedCardsKey, 0, false,
                                                                          Utils::kDefaultWhenUnreadable);
    _amountOfFilledIncubators = std::make_unique<Utils::SavableValue<int32_t>>(
        kAmountOfFilledIncubatorsKey, 0, false, Utils::kDefaultWhenUnreadable);
    _libraryAvailable = std::make_unique<Utils::SavableValue<bool>>(kLibraryAvailableKey, false, false,
                                                                    Utils::kDefaultWhenUnreadable);
}

void DataSaver::Start() {
    // A duplicate's object is going away at the end of this frame; it must not touch the store.
    if (!IsInstance())
        return;
    KeyValueStore& store = Prefs::Get();
    for (int i = 0; i < EnumCount<MobType>(); ++i) {
        std::string key = MonsterKey(static_cast<MobType>(i));
        // Only absent keys are written, so existing progress survives each start. Without this,
        // GetMonsterStarsFromSaves would read a missing level as index 0.
        if (!store.HasKey(key))
            store.SetInt(key, GetEnumIndex(Stars::None));
    }
    for (int index = 0; index < _maxChosenCards; ++index) {
        if (!store.HasKey(CardKey(index)))
            store.SetString(CardKey(index), kEmptySlot);
    }
    // Only the slots that exist: a damaged count reaches no further than the last slot.
    for (int index = 0; index < std::min(_amountOfChosedCards->Value(), _maxChosenCards); ++index) {
        if (!IsHaveSlotCard(index))
            continue;
        // Left unset here: GetSavedCard fills both only when it returns true.
        MobType mob;
        Stars star;
        if (GetSavedCard(mob, star, index))
            GiveLevelTile(mob, star, index);
    }
}

Stars DataSaver::GetMonsterStarsFromSaves(MobType type) const {
    const KeyValueStore& store = Prefs::Get();
    std::string key = MonsterKey(type);
    // A level of another kind of value is not an absent one: read as the absent 0 it would
    // unlock the kind's first card, which then overwrites its own stored flag.
    if (auto held = store.TypeOf(key); held && *held != StoreValueType::Int) {
        // The insert succeeds only the first time for a key, so repeated queries log one warning
        // per kind.
        if (_reportedLevels.insert(key).second)
            Debug::LogWarning("Monster level \"" + key + "\" holds a " + StoreValueTypeName(*held) +
                              ", not a star level; read as none");
        return Stars::None;
    }
    return GetEnumFromIndex<Stars>(store.GetInt(key, 0));
}

void DataSaver::SaveMonster(MobType type, Stars stars) {
    Prefs::Get().SetInt(MonsterKey(type), GetEnumIndex(stars));
}

// A stored level only rises: with index 2 saved, a card of index 1 writes nothing. `None` is
// tested separately so that its place in the index order does not matter.
void DataSaver::SaveUnlockedCard(const DNAMain::Monster& monster) {
    Stars saved = GetMonsterStarsFromSaves(monster.Type());
    if (saved == Stars::None || GetEnumIndex(saved) < GetEnumIndex(monster.Star()))
        SaveMonster(monster.Type(), monster.Star());
}

// A saved level covers the lower ones too: saved index 2 allows 0, 1 and 2.
bool DataSaver::CanBeUnlocked(MobType type, Stars star) const {
    Stars saved = GetMonsterStarsFromSaves(type);
    if (saved == Stars::None)
        return false;
    return GetEnumIndex(saved) >= GetEnumIndex(star);
}

void DataSaver::SaveCard(MobType type, Stars star, int index) {
    // A card has a star level; refusing `None` before anything is written keeps the slot key,
    // the selection and the counter consistent.
    if (star == Stars::None)
        throw ArgumentOutOfRangeException("star");
    // The slot, the level entry and the count are updated before the event is raised. The count
    // rises without looking at the slot, so it matches the filled slots only if `index` was empty.
    SaveCardToPrefs(type, star, index);
    GiveLevelTile(type, star, index);
    _amountOfChosedCards->SetValue(_amountOfChosedCards->Value() + 1);
    OnCardAmountChanged.Raise();
}

// The slot index alone decides what is cleared; the level entry keeps its tile.
void DataSaver::RemoveSavedCard(const DNAMain::Monster& /*card*/, int index) {
    _amountOfChosedCards->SetValue(_amountOfChosedCards->Value() - 1);
    OnCardAmountChanged.Raise();
    SetCardSaveNull(index);
}

// Any text other than the empty marker counts as a card here, even if it cannot be parsed;
// GetSavedCard does that check.
bool DataSaver::IsHaveSlotCard(int index) const {
    const KeyValueStore& store = Prefs::Get();
    std::string key = CardKey(index);
    return store.HasKey(key) && store.GetString(key, kEmptySlot) != kEmptySlot;
}

// Splits at the first comma and needs both halves to parse, with a star other than `None`. On
// failure the outputs keep their previous values.
bool DataSaver::GetSavedCard(MobType& mob, Stars& star, int index) const {
    std::string key = CardKey(index);
    std::string text = Prefs::Get().GetString(key, kEmptySlot);
    size_t comma = text.find(',');
    if (comma != std::string::npos) {
        auto parsedMob = TryParse<MobType>(std::string_view(text).substr(0, comma));
        auto parsedStar = TryParse<Stars>(std::string_view(text).substr(comma + 1));
        if (parsedMob && parsedStar && *parsedStar != Stars::None) {
            mob = *parsedMob;
            star = *parsedStar;
            return true;
        }
    }
    Debug::LogWarning("Card slot \"" + key + "\" holds no card: \"" + text + "\"");
    return false;
}

// Writes the type, a comma and the star by name, the form GetSavedCard reads back; changing one
// means changing the other.
void DataSaver::SaveCardToPrefs(MobType type, Stars star, int index) {
    Prefs::Get().SetString(CardKey(index), ToString(type) + "," + ToString(star));
}

void DataSaver::SetCardSaveNull(int index) {
    Prefs::Get().SetString(CardKey(index), kEmptySlot);
}

void DataSaver::IncreaseAmountOfFilledIncubators() {
    _amountOfFilledIncubators->SetValue(_amountOfFilledIncubators->Value() + 1);
}

void DataSaver::DecreaseAmountOfFilledIncubators() {
    _amountOfFilledIncubators->SetValue(_amountOfFilledIncubators->Value() - 1);
}

bool DataSaver::AllIncubatorsFilled() const {
    return _amountOfFilledIncubators->Value() == maxFilledIncubators;
}

// Compares the stored count, not the slots themselves, and needs an exact match.
bool DataSaver::CanPlayMahjong() const {
    return _amountOfChosedCards->Value() == _maxChosenCards;
}

// The flag is stored before the event is raised, so listeners already find the library available.
void DataSaver::MonsterClaimed() {
    _libraryAvailable->SetValue(true);
    OnMonsterAmountChanged.Raise();
}

// Each failed check logs and returns before the level is touched; the stored card is unaffected.
void DataSaver::GiveLevelTile(MobType type, Stars star, int index) {
    if (!levelEnvSo) {
        Debug::LogWarning("DataSaver has no level asset; card slot " + std::to_string(index) +
                          " not applied");
        return;
    }
    // A reference, so SetTile below changes the asset's own entry and not a copy.
    auto& levels = levelEnvSo->LevelTiles();
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Debug::LogWarning("Card slot " + std::to_string(index) + " has no mahjong level entry");
        return;
    }
    TileSOPtr tile = levelEnvSo->MobTile(type);
    if (!tile) {
        Debug::LogWarning("No mahjong tile for " + ToString(type));
        return;
    }
    levels[static_cast<size_t>(index)].SetTile(std::move(tile), star);
}

}  // namespace Pelotrix
