#include "foundation/DataTransferManager.h"

#include <exception>
#include <utility>

#include "foundation/DataSaver.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::DNAMain {

namespace {
// The stored reference under `key`, or null when absent, empty or unreadable. An unreadable
// text is logged and left as it is (the next deposit replaces it).
template <typename T>
T ReadStored(const std::string& key) {
    KeyValueStore& store = Prefs::Get();
    if (!store.HasKey(key))
        return nullptr;
    std::string text = store.GetString(key, "");
    if (text.empty())
        return nullptr;
    try {
        T value = Utils::DecodeStored<T>(text, key);
        if (value && !HasMeaning(*value)) {
            Debug::LogError("Ignoring a deposit under key \"" + key +
                            "\" that names no known egg or monster");
            return nullptr;
        }
        return value;
    } catch (const std::exception& e) {
        Debug::LogError("Ignoring an unreadable deposit under key \"" + key + "\": " + e.what());
        return nullptr;
    }
}

template <typename T>
void WriteStored(const std::string& key, const T& value) {
    if (value)
        Prefs::Get().SetString(key, Utils::EncodeStored(value));
    else
        Prefs::Get().DeleteKey(key);
}

}  // namespace

void DataTransferManager::Awake() {
    Utils::PersistentSingleton<DataTransferManager>::Awake();
    if (IsInstance())
        Load();
}

void DataTransferManager::Load() const {
    if (_loaded)
        return;
    _loaded = true;
    _savedEgg = ReadStored<EggPtr>(SentEggKey);
    _savedMonster = ReadStored<MonsterPtr>(SentMonsterKey);
}

void DataTransferManager::SaveEgg(EggPtr egg) {
    Load();
    _savedEgg = std::move(egg);
    // The sent copy and the dropped judged one are one group; the laboratory still resolves
    // an egg found in both places, as a store written before groups may hold it.
    Prefs::Batch([this] {
        WriteStored(SentEggKey, _savedEgg);
        if (_savedEgg)
            HoldJudgedEgg(nullptr, false);
    });
    if (!_savedEgg)
        return;
    Debug::Log("Egg saved: " + ToString(_savedEgg->EggType()));
}

void DataTransferManager::SaveMonster(MonsterPtr monster) {
    Load();
    Prefs::Batch([&] {
        // The monster of the egg screen that kept it is this one; any other waiting is older.
        bool kept = monster && _keptMonster && *monster == *_keptMonster;
        if (!kept)
            DeliverPendingMonster();
        _savedMonster = std::move(monster);
        _keptMonster = nullptr;
        WriteStored(SentMonsterKey, _savedMonster);
    });
    if (_savedMonster)
        Debug::Log("Monster saved: " + ToString(_savedMonster->Type()) +
                   " DNA Type: " + ToString(_savedMonster->DnaType()));
}

void DataTransferManager::KeepMonster(const MonsterPtr& monster) {
    Load();
    Prefs::Batch([&] {
        DeliverPendingMonster();
        WriteStored(SentMonsterKey, monster);
    });
    _keptMonster = monster;
}

// The deposit holds one monster. One still waiting there when the next hatches (its game was
// killed, or left, before the nursery took it) goes straight into the stored collection, as
// the nursery would store it, instead of being replaced.
void DataTransferManager::DeliverPendingMonster() {
    MonsterPtr pending = ReadStored<MonsterPtr>(SentMonsterKey);
    if (!pending)
        return;
    KeyValueStore& store = Prefs::Get();
    auto list = std::make_shared<MonsterList>();
    std::string text = store.GetString(kMonsterCollectionKey, "");
    if (!text.empty()) {
        try {
            if (auto stored = Utils::DecodeStored<std::shared_ptr<MonsterList>>(text, kMonsterCollectionKey))
                list = stored;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("The waiting monster cannot join an unreadable collection: ") +
                            e.what());
            return;
        }
    }
    list->Add(pending);
    store.SetString(kMonsterCollectionKey, Utils::EncodeStored(list));
    // A claim like the nursery's own: its card unlocks and the library opens.
    if (DataSaver* saver = DataSaver::Instance()) {
        saver->SaveUnlockedCard(*pending);
        saver->MonsterClaimed();
    }
    _savedMonster = nullptr;
    store.DeleteKey(SentMonsterKey);
    Debug::Log("Waiting monster stored with the collection: " + ToString(pending->Type()));
}

bool DataTransferManager::HasSavedEgg() const {
    Load();
    return _savedEgg != nullptr;
}

bool DataTransferManager::HasSavedMonster() const {
    Load();
    return _savedMonster != nullptr;
}

EggPtr DataTransferManager::GetSavedEgg() {
    Load();
    return std::exchange(_savedEgg, nullptr);
}

MonsterPtr DataTransferManager::GetSavedMonster() {
    Load();
    return std::exchange(_savedMonster, nullptr);
}

const EggPtr& DataTransferManager::PeekSavedEgg() const {
    Load();
    return _savedEgg;
}

const MonsterPtr& DataTransferManager::PeekSavedMonster() const {
    Load();
    return _savedMonster;
}

void DataTransferManager::EggStored() {
    Load();
    _savedEgg = nullptr;
    Prefs::Get().DeleteKey(SentEggKey);
}

void DataTransferManager::MonsterStored() {
    Load();
    _savedMonster = nullptr;
    Prefs::Get().DeleteKey(SentMonsterKey);
}

void DataTransferManager::HoldJudgedEgg(EggPtr egg, bool isUpgraded) {
    // The egg and its flag are one group.
    Prefs::Batch([&] {
        WriteStored(JudgedEggKey, egg);
        if (egg)
            Prefs::Get().SetString(JudgedEggUpgradedKey, Utils::EncodeBoxed(isUpgraded));
        else
            Prefs::Get().DeleteKey(JudgedEggUpgradedKey);
    });
}

EggPtr DataTransferManager::JudgedEgg() const {
    return ReadStored<EggPtr>(JudgedEggKey);
}

bool DataTransferManager::IsJudgedEggUpgraded() const {
    KeyValueStore& store = Prefs::Get();
    std::string text = store.GetString(JudgedEggUpgradedKey, "");
    if (text.empty())
        return false;
    try {
        return Utils::DecodeStored<bool>(text, JudgedEggUpgradedKey);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Reading the judged egg as not upgraded: ") + e.what());
        return false;
    }
}

}  // namespace Pelotrix::DNAMain
