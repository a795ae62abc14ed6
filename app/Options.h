#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pelotrix::App {

// Bad usage or bad input: the program prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script step that could not be carried out: exit 3.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::vector<std::string> positional;  // the command and its arguments, flags removed
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::optional<std::string> now;  // "YYYY-MM-DD HH:MM:SS"
    bool window = false;
    int width = 540;
    int height = 1170;
    // autoplay
    std::optional<double> hours;
    std::optional<std::string> reportDir;
};

// Splits flags from positional arguments. Throws UsageError on an unknown or malformed flag.
Options ParseOptions(const std::vector<std::string>& args);

// The data folder: --data-dir, else $XDG_DATA_HOME/pelotrix, else ~/.local/share/pelotrix.
std::string ResolveDataDir(const Options& options);

// Strict number parsing for command-line and script values; nullopt when the whole text is not
// one number of the type's range.
std::optional<int32_t> ParseInt32(const std::string& text);
std::optional<int64_t> ParseInt64(const std::string& text);
std::optional<float> ParseFloat(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);

}  // namespace Pelotrix::App
