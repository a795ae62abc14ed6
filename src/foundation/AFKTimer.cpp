#include "foundation/AFKTimer.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

namespace {
constexpr long long kMostClockSetBack = 24 * 60 * 60;  // seconds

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
    // Without a readable moment there is no time away to measure; a value left from an earlier
    // measurement would describe an absence that is over.
    if (!store.HasKey(kDateKey)) {
        _afkSeconds = 0;
        Debug::Log("No stored \"Date\" yet; idle time 0");
        return;
    }
    std::string text = store.GetString(kDateKey, "");
    std::optional<LocalDateTime> stored = ParseDate(text);
    if (!stored) {
        _afkSeconds = 0;
        Debug::LogWarning("Stored \"Date\" cannot be read: \"" + text + "\"; idle time 0");
        return;
    }
    _dateTime = stored;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now() - *stored).count();
    // A moment up to a day ahead is a clock set back a little (or a zone change) and is passed
    // on as it is. Further ahead, the clock that wrote it was wrong: a negative idle time that
    // large would hold every restored countdown back for as long.
    if (seconds < -kMostClockSetBack) {
        _afkSeconds = 0;
        Debug::LogWarning("Stored \"Date\" " + text +
                          " lies more than a day ahead of the clock; idle time 0");
        return;
    }
    // Truncated toward zero by the cast above; clamped so an absurd stored year cannot wrap.
    if (seconds > std::numeric_limits<int32_t>::max())
        seconds = std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min())
        seconds = std::numeric_limits<int32_t>::min();
    _afkSeconds = static_cast<int32_t>(seconds);
    Debug::Log("Seconds: " + std::to_string(_afkSeconds));
}

void AFKTimer::SaveCurrentDate() {
    Prefs::Get().SetString(kDateKey, FormatDate(Now()));
}

std::string AFKTimer::FormatDate(LocalDateTime moment) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day from going negative for moments before
    // 1970.
    auto day = floor<days>(moment);
    year_month_day date(day);
    hh_mm_ss<seconds> time(floor<seconds>(moment - day));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<LocalDateTime> AFKTimer::ParseDate(std::string_view text) {
    using namespace std::chrono;
    // Shared cursor: the two helpers below move it forward as they accept characters, so the order
    // of their calls is the format itself.
    size_t at = 0;
    // Reads 1 to `maxDigits` digits.
    auto number = [&](size_t minDigits, size_t maxDigits) -> std::optional<int> {
        size_t start = at;
        int value = 0;
        while (at < text.size() && at - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[at])))
            value = value * 10 + (text[at++] - '0');
        // Too few digits fail. Asking for 4 to 4 therefore demands a full year, while 1 to 2
        // accepts both "3" and "03"; the upper limit also keeps the value far from overflowing.
        if (at - start < minDigits)
            return std::nullopt;
        return value;
    };
    auto literal = [&](char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    auto month = number(1, 2);
    if (!month || !literal('/'))
        return std::nullopt;
    auto dayOfMonth = number(1, 2);
    if (!dayOfMonth || !literal('/'))
        return std::nullopt;
    auto yearNumber = number(4, 4);
    if (!yearNumber || !literal(' '))
        return std::nullopt;
    auto hour = number(1, 2);
    if (!hour || !literal(':'))
        return std::nullopt;
    auto minute = number(2, 2);
    if (!minute || !literal(':'))
        return std::nullopt;
    auto second = number(2, 2);
    if (!second)
        return std::nullopt;
    int h = *hour;
    std::string_view rest = text.substr(at);
    // The whole remainder has to match, so trailing blanks, lower case or further text make the
    // date unreadable.
    if (rest == " AM" || rest == " PM") {
        if (h < 1 || h > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM becomes 0, 12 PM
        // becomes 12 and 3 PM becomes 15.
        h = h % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    year_month_day date{year(*yearNumber), std::chrono::month(static_cast<unsigned>(*month)),
                        day(static_cast<unsigned>(*dayOfMonth))};
    // Digits alone prove little: this turns away days such as 02/30 and, in the 24-hour form,
    // hours above 23.
    if (!date.ok() || h > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return LocalDateTime(local_days(date)) + hours(h) + minutes(*minute) + seconds(*second);
}

// The two directions are a pair: the moment stored on leaving is the one measured against on
// return.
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
