/*
 * Parses the command line into Options, reads numbers strictly and finds the data folder.
 * ParseOptions walks the arguments once, checks numeric values through the Parse functions as it
 * meets them, and throws UsageError at the first bad one. The Parse functions share ParseWhole,
 * which accepts a number only if it uses up the whole text.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace Pelotrix::App {

namespace {
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* begin = text.data();
    // from_chars does not accept a leading plus sign, so it is stepped over and "+5" reads as 5.
    if (*begin == '+')
        ++begin;
#ifdef __EMSCRIPTEN__
    // The browser's standard library parses integers only; floating values go through strtod.
    if constexpr (std::is_floating_point_v<T>) {
        // strtod would skip leading blanks that from_chars refuses, so they are rejected here to
        // keep both branches equally strict.
        if (std::isspace(static_cast<unsigned char>(*begin)))
            return std::nullopt;
        // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a
        // good number.
        errno = 0;
        char* end = nullptr;
        double parsed = std::strtod(begin, &end);
        // A double can hold values a float cannot: "1e39" parses without a range error but is
        // refused for float before the cast.
        if (errno == ERANGE || end != text.data() + text.size() ||
            (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(parsed);
    } else
#endif
    {
        auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use. For "12x" it succeeds with 12 but
        // ptr is left at the x, so the text is refused.
        if (ec != std::errc() || ptr != text.data() + text.size())
            return std::nullopt;
        return value;
    }
}
}  // namespace

std::optional<int32_t> ParseInt32(const std::string& text) {
    return ParseWhole<int32_t>(text);
}
std::optional<int64_t> ParseInt64(const std::string& text) {
    return ParseWhole<int64_t>(text);
}

std::optional<float> ParseFloat(const std::string& text) {
    auto value = ParseWhole<float>(text);
    // "inf" and "nan" parse as floating values, so they are filtered out here.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    auto value = ParseWhole<double>(text);
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop does not read it again as an argument. Whatever
        // follows the flag is taken, even text that starts with dashes.
        auto value = [&](const char* flag) -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(std::string(flag) + " needs a value");
            return args[++i];
        };
        if (arg == "--data-dir") {
            options.dataDir = value("--data-dir");
            if (options.dataDir->empty())
                throw UsageError("--data-dir needs a folder");
        } else if (arg == "--seed") {
            const std::string& text = value("--seed");
            auto seed = ParseInt64(text);
            if (!seed)
                throw UsageError("--seed needs an integer, got \"" + text + "\"");
            // A negative seed wraps modulo 2^64, so -1 becomes 18446744073709551615.
            options.seed = static_cast<uint64_t>(*seed);
        } else if (arg == "--now") {
            options.now = value("--now");
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--size") {
            const std::string& text = value("--size");
            auto x = text.find('x');
            // For "540x1170" the x is at 3, giving "540" and "1170". Only the first x splits, so
            // in "540x1170x2" the height text is "1170x2" and fails to parse.
            auto w = x == std::string::npos ? std::nullopt : ParseInt32(text.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseInt32(text.substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
                throw UsageError("--size needs WxH in pixels (64 to 8192), got \"" + text + "\"");
            options.width = *w;
            options.height = *h;
        } else if (arg == "--hours") {
            const std::string& text = value("--hours");
            auto hours = ParseDouble(text);
            if (!hours || *hours <= 0)
                throw UsageError("--hours needs a positive number, got \"" + text + "\"");
            options.hours = hours;
        } else if (arg == "--report") {
            options.reportDir = value("--report");
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0 && arg != "--help" && arg != "--version") {
            // Only longer words starting with two dashes get here; a lone "-", which `run` takes
            // in place of a script, stays positional.
            throw UsageError("unknown option " + arg);
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

std::string ResolveDataDir(const Options& options) {
    if (options.dataDir)
        return *options.dataDir;
    // A variable that is set but empty counts as unset, otherwise the folder would become
    // "/pelotrix" at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pelotrix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pelotrix";
    return ".pelotrix";
}

}  // namespace Pelotrix::App
