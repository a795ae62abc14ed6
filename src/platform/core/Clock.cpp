/*
 * Supplies game, wall and local time from two clocks, and converts local times to and from text.
 * The real clock asks the system for wall and local time on each query and sleeps at the start of
 * a frame to hold the target rate. The manual clock derives its times from a frame count plus two
 * stored anchors, so setting or skipping time moves only the anchors and leaves game time alone.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace Pelotrix {

using namespace std::chrono;

namespace {
LocalDateTime RealLocalNow() {
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm fields{};
    localtime_r(&t, &fields);
    // tm_gmtoff is the zone's offset in seconds east of UTC, so adding it gives clock-face time:
    // at UTC+2, 7200 seconds are added.
    return LocalDateTime(duration_cast<microseconds>(now.time_since_epoch()) + seconds(fields.tm_gmtoff));
}

double RealWallSeconds() {
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The epoch seconds the machine's zone gives a local time.
double LocalToEpoch(LocalDateTime local) {
    auto day = floor<days>(local);
    year_month_day date(day);
    hh_mm_ss<microseconds> time(local - day);
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(time.hours().count());
    fields.tm_min = static_cast<int>(time.minutes().count());
    fields.tm_sec = static_cast<int>(time.seconds().count());
    // -1 makes mktime work out from the zone's rules whether daylight saving applies at that date.
    fields.tm_isdst = -1;
    std::time_t epoch = std::mktime(&fields);
    // mktime deals in whole seconds, so the fraction is added back here.
    return static_cast<double>(epoch) + duration<double>(time.subseconds()).count();
}
}  // namespace

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS".
    static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    // Has to come first: it keeps the fixed offsets below in bounds, and the shape check then
    // guarantees that number() meets only digits.
    if (text.size() != shape.size())
        return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(5, 2))),
                        day(static_cast<unsigned>(number(8, 2)))};
    int h = number(11, 2), m = number(14, 2), s = number(17, 2);
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused; a leap second
    // written as 60 is refused too.
    if (!date.ok() || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return LocalDateTime(local_days(date)) + hours(h) + minutes(m) + seconds(s);
}

std::string FormatLocalDateTime(LocalDateTime moment) {
    auto day = floor<days>(moment);
    year_month_day date(day);
    hh_mm_ss<seconds> time(floor<seconds>(moment - day));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

RealClock::RealClock() : _lastFrame(steady_clock::now()) {}

double RealClock::BeginFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        // The deadline counts from the last frame's start, so work already done shortens the
        // sleep: at 50 fps with 15 ms spent, about 5 ms remain.
        auto next =
            _lastFrame + duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
        if (steady_clock::now() < next)
            std::this_thread::sleep_until(next);
    }
    auto now = steady_clock::now();
    double step = duration<double>(now - _lastFrame).count();
    // A 2 s stall adds only a third of a second; _lastFrame still moves to now, so the lost time
    // is not made up later.
    _gameTime += std::min(step, 1.0 / 3.0);
    _lastFrame = now;
    return _gameTime;
}

double RealClock::WallSeconds() const {
    return RealWallSeconds();
}

LocalDateTime RealClock::LocalNow() const {
    return RealLocalNow();
}

ManualClock::ManualClock(int framesPerSecond)
    : _framesPerSecond(std::max(1, framesPerSecond)),
      _wallAtZero(RealWallSeconds()),
      _localAtZero(RealLocalNow()) {}

double ManualClock::BeginFrame(int /*targetFrameRate*/) {
    ++_frames;
    return gameSeconds();
}

double ManualClock::WallSeconds() const {
    return _wallAtZero + gameSeconds();
}

LocalDateTime ManualClock::LocalNow() const {
    // Worked out from the total count, so truncation does not add up over frames: at 60 fps frame
    // 1 gives 16666 microseconds and frame 60 exactly 1000000.
    return _localAtZero + microseconds(_frames * 1000000 / _framesPerSecond);
}

void ManualClock::SetNow(LocalDateTime localNow) {
    // Takes off the time already elapsed, so LocalNow() returns localNow at once: after 120 frames
    // at 60 fps the anchor lies 2 s earlier.
    _localAtZero = localNow - microseconds(_frames * 1000000 / _framesPerSecond);
    _wallAtZero = LocalToEpoch(localNow) - gameSeconds();
}

void ManualClock::SetWallNow(double epochSeconds) {
    _wallAtZero = epochSeconds - gameSeconds();
}

void ManualClock::SkipWallSeconds(double seconds) {
    _wallAtZero += seconds;
    _localAtZero += microseconds(std::llround(seconds * 1e6));
}

}  // namespace Pelotrix
