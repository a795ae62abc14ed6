#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// One broken rule of the game's stored state: which rule and what was seen.
struct Violation {
    std::string check;    // "filled incubators", "chosen cards", "stored value", "exception"
    std::string message;  // names the keys and values involved
};

// The rules the saved game keeps at every moment between frames: the filled-incubator count
// equals the incubators that hold an egg, the chosen-card count equals the filled card slots,
// every stored stream decodes, and no exception reached the log. `logLines` are the debug
// lines written since the previous check. Returns the first rule broken, if any.
std::optional<Violation> CheckInvariants(const KeyValueStore& store,
                                         const std::vector<std::string>& logLines);

// The number stored as a boxed int under `key`; 0 when absent or empty. Throws when the text
// does not decode to an int.
int StoredInt(const KeyValueStore& store, const std::string& key);

}  // namespace Pelotrix::App
