#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Color.h"

namespace Pelotrix::Units {

// The balance and look of one kind of enemy: the round makes a fighter "Enemy_<name>" of it.
struct EnemyKind {
    std::string name;
    Color body;
    float hitPoints = 0;
    float damage = 0;
    float attackSpeed = 0;  // seconds between hits
    float size = 1;
    int horns = 0;

    bool operator==(const EnemyKind&) const = default;
};

// The enemies of a normal round and those of the tutorial board's fight.
struct EnemyKinds {
    // A normal round's five enemies hold out for a minute and need merged mobs to beat.
    std::vector<EnemyKind> normal;
    // The tutorial board deals twelve tiles: four mobs, two of them merged into one, so three
    // mobs fight. Its three enemies look like the normal ones but are weak enough that those
    // mobs win whichever kinds are drawn, and still strong enough to land hits.
    std::vector<EnemyKind> tutorial;

    // {"normal": [KIND, ...], "tutorial": [KIND, ...]}, each KIND
    // {"name": "Imp", "body": "#6A4C93", "hitPoints": 260, "damage": 9, "attackSpeed": 1.0,
    //  "size": 0.85, "horns": 2}. Throws CatalogueError (foundation/CatalogueError.h) naming
    // the source and the field at fault.
    static EnemyKinds FromJson(const nlohmann::json& document, const std::string& source = "enemies");
    static EnemyKinds LoadFile(const std::string& path);
};

}  // namespace Pelotrix::Units
