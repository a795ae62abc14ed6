#pragma once

#include <cstdint>
#include <optional>

#include "foundation/StaticInstance.h"
#include "platform/core/Clock.h"

namespace Pelotrix {

// Measures how long the game was away (in the background, or out of the scene that carries
// the timer) from the moment stored under "Date", so restored countdowns can be shortened.
class AFKTimer : public Utils::StaticInstance<AFKTimer> {
public:
    static AFKTimer* instance() { return Instance(); }

    // Whole seconds of the last measurement; negative when the stored moment lies ahead.
    int32_t SecondsAFK() const { return _afkSeconds; }

    // Measures now. An absent or unreadable "Date" leaves the previous value and logs why.
    void AFKSeconds();
    // Stores the current local time under "Date".
    void SaveCurrentDate();

protected:
    void Awake() override;  // becomes the instance, then measures
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;  // the scene is left or the game ends: the moment is stored

private:
    int32_t _afkSeconds = 0;
    std::optional<LocalDateTime> _dateTime;
};

}  // namespace Pelotrix
