#pragma once

#include <string>
#include <vector>

namespace Pelotrix {

// The debug log: diagnostic lines the player never sees. Every line is kept for the
// script query `log` (drained by TakeLines) and, when echo is on, written to stderr.
class Debug {
public:
    static void Log(const std::string& line);
    static void LogWarning(const std::string& line);
    static void LogError(const std::string& line);

    static std::vector<std::string> TakeLines();  // lines since the last call, oldest first
    static void SetEcho(bool echo);
    static bool Echoing();
    static size_t ErrorCount();  // errors logged since start (exceptions caught by the loop among them)
};

}  // namespace Pelotrix
