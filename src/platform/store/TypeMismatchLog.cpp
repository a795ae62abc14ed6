/*
 * Logs warnings about keys whose stored value does not suit the getter, with one set of reported
 * keys behind both kinds of warning.
 */
#include "platform/store/TypeMismatchLog.h"

#include "platform/core/Debug.h"

namespace Pelotrix {

void TypeMismatchLog::Report(const std::string& key, StoreValueType held, StoreValueType asked) {
    if (!_reported.insert(key).second)
        return;
    Debug::LogWarning("store key \"" + key + "\" holds " + StoreValueTypeName(held) + ", read as " +
                      StoreValueTypeName(asked) + ": returning the default");
}

void TypeMismatchLog::ReportUnreadable(const std::string& key, const std::string& what) {
    // A key that Report has already warned about stays silent here too, and the other way round.
    if (!_reported.insert(key).second)
        return;
    Debug::LogWarning("store key \"" + key + "\" holds " + what +
                      ", a value of no known kind: returning the default and keeping the value");
}

}  // namespace Pelotrix
