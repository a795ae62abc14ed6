#include "foundation/AFKTimer.h"

#include <chrono>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

namespace {
constexpr const char* kDateKey = "Date";

LocalDateTime Now() {
    return Engine::Current().clock().LocalNow();
}
}  // namespace

void AFKTimer::Awake() {
    Utils::StaticInstance<AFKTimer>::Awake();
    AFKSeconds();
}

void AFKTimer::AFKSeconds() {
    KeyValueStore& store = Prefs::Get();
    if (!store.HasKey(kDateKey)) {
        Debug::Log("No stored \"Date\" yet; idle time stays " + std::to_string(_afkSeconds));
        return;
    }
    std::string text = store.GetString(kDateKey, "");
    std::optional<LocalDateTime> stored = ParseLocalDateTime(text);
    if (!stored) {
        Debug::LogWarning("Stored \"Date\" cannot be read: \"" + text + "\"; idle time stays " +
                          std::to_string(_afkSeconds));
        return;
    }
    _dateTime = stored;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now() - *stored).count();
    // Truncated toward zero by the cast above; clamped so an absurd stored year cannot wrap.
    if (seconds > std::numeric_limits<int32_t>::max())
        seconds = std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min())
        seconds = std::numeric_limits<int32_t>::min();
    _afkSeconds = static_cast<int32_t>(seconds);
    Debug::Log("Seconds: " + std::to_string(_afkSeconds));
}

void AFKTimer::SaveCurrentDate() {
    Prefs::Get().SetString(kDateKey, FormatLocalDateTime(Now()));
}

void AFKTimer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        AFKSeconds();
    else
        SaveCurrentDate();
}

void AFKTimer::OnDestroy() {
    SaveCurrentDate();
}

}  // namespace Pelotrix
