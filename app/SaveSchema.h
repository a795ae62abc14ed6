#pragma once

#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// What `save check` knows of the game's keys: which persistent value a key holds (the class
// of its stream) or which plain format it has. Keys it does not know are only checked to
// decode when they look like a stream.
class SaveSchema {
public:
    // The problem with one stored key, or nullopt when it is fine.
    static std::optional<std::string> Check(const KeyValueStore& store, const std::string& key);
};

}  // namespace Pelotrix::App
