#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// What the store says of the collection: monsters kept (by star level) and cards unlocked.
struct Collection {
    std::map<std::string, int> monstersByStar{{"One", 0}, {"Two", 0}, {"Three", 0}};
    int monsters = 0;
    int monsterUnits = 0;  // one-star monsters it took: a merge keeps the sum
    int cardsUnlocked = 0;
};

Collection ReadCollection(const KeyValueStore& store);

// The paid-for progress a restart must find again. Strands wait in the chain; a full chain
// becomes one egg, an egg hatches into a one-star monster and two monsters merge into one of
// the next star, so eggs plus the one-star monsters it took ("units") only ever grow.
struct Holdings {
    int coins = 0;
    int chainCount = 0;  // chains completed into an egg
    int strands = 0;     // strands in the chain now
    int eggs = 0;        // eggs in incubators and in the hand-over between locations
    int monsterUnits = 0;
    int depositEggs = 0;  // of `eggs`, those in the stored hand-over
    int Units() const { return eggs + monsterUnits; }
};

// What the store holds.
Holdings ReadHoldings(const KeyValueStore& store);
// What the running game holds now: the live counter, chain and incubators where the scene
// has them, else the store.
Holdings LiveHoldings(Engine& engine, const KeyValueStore& store);

nlohmann::ordered_json ToJson(const Holdings& holdings);

}  // namespace Pelotrix::App
