/*
 * Collects the log lines and the error count in one state for the whole process, guarded by a
 * mutex so threads may log at once. The state is a function-local static, built on first use, so
 * logging works during static initialisation too.
 */
#include "platform/core/Debug.h"

#include <iostream>
#include <mutex>

namespace Pelotrix {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = false;
    size_t errors = 0;
};
LogState& State() {
    static LogState state;
    return state;
}
// Bounded so a log line in a hot loop cannot exhaust memory in a long session.
constexpr size_t kMaxKeptLines = 100000;

void Append(const std::string& line, bool error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (error)
        ++s.errors;
    // At 100000 lines the oldest 50000 are dropped in one go and the new line makes 50001, so the
    // costly shift happens once per 50000 lines. The error count is not reduced.
    if (s.lines.size() >= kMaxKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back(line);
    if (s.echo)
        std::cerr << line << '\n';
}
}  // namespace

void Debug::Log(const std::string& line) {
    Append(line, false);
}
void Debug::LogWarning(const std::string& line) {
    Append(line, false);
}
void Debug::LogError(const std::string& line) {
    Append(line, true);
}

std::vector<std::string> Debug::TakeLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    out.swap(s.lines);
    return out;
}

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Debug::Echoing() {
    std::lock_guard lock(State().mutex);
    return State().echo;
}

size_t Debug::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

}  // namespace Pelotrix
