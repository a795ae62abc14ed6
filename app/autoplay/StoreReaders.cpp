#include "app/autoplay/StoreReaders.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/autoplay/Invariants.h"
#include "foundation/Counter.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/DNASaver.h"
#include "nursery/CardObject.h"
#include "platform/core/Scene.h"

namespace Pelotrix::App {

namespace {

int StoredCountOr(const KeyValueStore& store, const std::string& key, int fallback) {
    try {
        return StoredInt(store, key);
    } catch (const std::exception&) {
        return fallback;
    }
}

// `text` of `key` decoded as T, or null when it cannot be read. The reports read the same few
// keys after every frame that wrote something, and most of them hold what they held the last
// time: each key's last text and its value are kept, so unchanged text is not decoded again.
template <typename T>
T DecodedOrNull(const std::string& text, const std::string& key) {
    struct Last {
        std::string text;
        T value;
    };
    static std::unordered_map<std::string, Last> last;
    auto it = last.find(key);
    if (it != last.end() && it->second.text == text)
        return it->second.value;
    T value = nullptr;
    try {
        value = Utils::DecodeStored<T>(text, key);
    } catch (const std::exception&) {
    }
    last.insert_or_assign(key, Last{text, value});
    return value;
}

// A stored reference value, or null when the key is absent, empty or unreadable: the counts
// take what the store holds and leave judging damage to the invariant checks.
template <typename T>
T StoredOrNull(const KeyValueStore& store, const std::string& key) {
    if (store.TypeOf(key) != StoreValueType::String)
        return nullptr;
    std::string text = store.GetString(key);
    if (text.empty())
        return nullptr;
    return DecodedOrNull<T>(text, key);
}

// One-star monsters the stored collection took (a merge keeps the sum), by star level.
void CountMonsters(const std::shared_ptr<DNAMain::MonsterList>& list, Collection& collection) {
    if (list == nullptr)
        return;
    for (const DNAMain::MonsterPtr& monster : *list) {
        if (monster == nullptr || monster->Star() == Stars::None)
            continue;
        ++collection.monstersByStar[ToString(monster->Star())];
        ++collection.monsters;
        collection.monsterUnits += 1 << static_cast<int>(monster->Star());
    }
}

}  // namespace

Collection ReadCollection(const KeyValueStore& store) {
    Collection collection;
    for (const std::string& key : store.Keys()) {
        const bool monsters = key == DNAMain::DataTransferManager::kMonsterCollectionKey;
        if (!monsters && !(key.size() > std::string_view(CardObject::kUnlockedKeySuffix).size() &&
                           key.ends_with(CardObject::kUnlockedKeySuffix)))
            continue;
        if (store.TypeOf(key) != StoreValueType::String)
            continue;
        std::string text = store.GetString(key);
        if (text.empty())
            continue;
        try {
            if (monsters)
                CountMonsters(DecodedOrNull<std::shared_ptr<DNAMain::MonsterList>>(text, key), collection);
            else if (Utils::DecodeStored<bool>(text, key))
                ++collection.cardsUnlocked;
        } catch (const std::exception&) {
            // An undecodable value is the invariant check's to report.
        }
    }
    return collection;
}

Holdings ReadHoldings(const KeyValueStore& store) {
    Holdings holdings;
    holdings.coins = StoredCountOr(store, DNAMain::Counter::kCoinsKey, 0);
    holdings.chainCount = StoredCountOr(store, DNAChain::kChainCountKey, 0);
    holdings.strands = StoredCountOr(store, DNASaver::kAmountFilledKey, 0);
    for (int i = 1; i <= 4; ++i)
        holdings.eggs += StoredOrNull<DNAMain::EggPtr>(store, Incubator::Incubator::EggKey(i)) != nullptr;
    Collection collection;
    CountMonsters(StoredOrNull<std::shared_ptr<DNAMain::MonsterList>>(
                      store, DNAMain::DataTransferManager::kMonsterCollectionKey),
                  collection);
    holdings.monsterUnits = collection.monsterUnits;
    // The hand-over deposit: a judged egg (unless it is the one already sent), a sent egg and a
    // hatched monster on their way to the next location.
    auto judged = StoredOrNull<DNAMain::EggPtr>(store, DNAMain::DataTransferManager::JudgedEggKey);
    auto sent = StoredOrNull<DNAMain::EggPtr>(store, DNAMain::DataTransferManager::SentEggKey);
    holdings.depositEggs =
        (sent != nullptr) + (judged != nullptr && !(sent && DNAMain::SameEgg(*sent, *judged)));
    holdings.eggs += holdings.depositEggs;
    holdings.monsterUnits +=
        StoredOrNull<DNAMain::MonsterPtr>(store, DNAMain::DataTransferManager::SentMonsterKey) != nullptr;
    return holdings;
}

nlohmann::ordered_json ToJson(const Holdings& h) {
    return {{"coins", h.coins}, {"chain_count", h.chainCount},     {"strands", h.strands},
            {"eggs", h.eggs},   {"monster_units", h.monsterUnits}, {"units", h.Units()}};
}

Holdings LiveHoldings(Engine& engine, const KeyValueStore& store) {
    Holdings holdings = ReadHoldings(store);
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        holdings.coins = counter->Coins();
    Scene& scene = engine.scene();
    if (DNAChain* chain = scene.FindObjectOfType<DNAChain>())
        holdings.chainCount = chain->ChainCount();
    // Strands as bought (one strand may fill several rungs), the unit the store counts in.
    if (DNACreator* creator = scene.FindObjectOfType<DNACreator>())
        holdings.strands = static_cast<int>(creator->Strands().size());
    std::vector<Incubator::Incubator*> incubators = scene.FindObjectsOfType<Incubator::Incubator>(true);
    if (!incubators.empty()) {
        // The incubators' eggs as they hold them, and the hand-over still on its way.
        holdings.eggs = holdings.depositEggs;
        for (const Incubator::Incubator* incubator : incubators)
            holdings.eggs += incubator->HeldEgg() != nullptr;
    }
    return holdings;
}

}  // namespace Pelotrix::App
