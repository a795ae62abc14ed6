#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/StaticInstance.h"
#include "platform/core/Clock.h"

namespace Pelotrix {

// Measures how long the game was away (in the background, or out of the scene that carries
// the timer) from the moment stored under "Date", so restored countdowns can be shortened.
class AFKTimer : public Utils::StaticInstance<AFKTimer> {
public:
    static constexpr const char* kDateKey = "Date";

    static AFKTimer* instance() { return Instance(); }

    // Whole seconds of the last measurement; negative when the stored moment lies ahead by up
    // to a day, 0 (with a warning) when it lies further ahead.
    int32_t SecondsAFK() const { return _afkSeconds; }

    // Measures now. An absent or unreadable "Date" gives 0 and logs why, in one line.
    void AFKSeconds();
    // Stores the current local time under "Date".
    void SaveCurrentDate();

    // The device culture's general date and time, as "Date" holds it: month/day/year and a
    // 24-hour time, "03/14/2026 09:05:30". The reader also takes single-digit fields and a
    // 12-hour time followed by " AM" or " PM"; nothing when malformed or out of range.
    static std::string FormatDate(LocalDateTime moment);
    static std::optional<LocalDateTime> ParseDate(std::string_view text);

protected:
    void Awake() override;  // becomes the instance, then measures
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;  // the scene is left or the game ends: the moment is stored

private:
    int32_t _afkSeconds = 0;
    std::optional<LocalDateTime> _dateTime;
};

}  // namespace Pelotrix
