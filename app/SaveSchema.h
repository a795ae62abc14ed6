#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// What `save check` knows of the game's keys: which persistent value a key holds (the class
// of its stream) or which plain format it has. Keys it does not know are only checked to
// decode when they look like a stream.
class SaveSchema {
public:
    // One family of keys the game writes and what each of them must hold.
    struct KeyRule {
        std::string pattern;  // regular expression a whole key matches; empty when `keys` lists them
        std::vector<std::string> keys;  // the family's keys when it is a fixed set (an incubator's keys)
        StoreValueType storeType =
            StoreValueType::String;  // the kind of value the store keeps under such a key
        std::string streamClass;     // the class of a persistent value's stream; empty for a plain key
        std::string format;          // a plain key's format: "star level", "card slot", "DNA kind",
                                     // "int", "flag" or "local date"; empty for a stream
    };

    // Every rule, in the order keys are matched against them.
    static std::vector<KeyRule> Rules();
    // The problem with one stored key, or nullopt when it is fine.
    static std::optional<std::string> Check(const KeyValueStore& store, const std::string& key);
};

}  // namespace Pelotrix::App
