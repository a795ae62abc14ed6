#pragma once

#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

// Warns about a key read with another kind's getter, once per key for the lifetime of the
// owning store, so a getter called every frame does not flood the log.
class TypeMismatchLog {
public:
    void Report(const std::string& key, StoreValueType held, StoreValueType asked);
    // A value no getter can return (`what` says what it is).
    void ReportUnreadable(const std::string& key, const std::string& what);

private:
    std::set<std::string> _reported;
};

}  // namespace Pelotrix
