/*
 * Locates the program's data once and builds asset and font paths from that root. Outside a
 * browser the root is the first candidate folder holding a directory called assets, tried in order
 * of nearness to the executable.
 */
#include "platform/core/ProgramFiles.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace Pelotrix::ProgramFiles {

std::filesystem::path ProgramDirectory() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
#endif
}

namespace {

std::filesystem::path FindDataRoot() {
#ifdef __EMSCRIPTEN__
    return "/";
#else
    const std::filesystem::path program = ProgramDirectory();
    if (program.empty())
        throw std::runtime_error("The program's own folder is unknown, so its assets cannot be found");
    // A program in /opt/x/bin tries /opt/x/bin, then /opt/x, then /opt/x/share/pelotrix.
    const std::vector<std::filesystem::path> candidates = {program, program.parent_path(),
                                                           program.parent_path() / "share" / "pelotrix"};
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        // With an error code, an unreadable candidate counts as not found and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_directory(candidate / "assets", ec))
            return candidate;
        looked += (looked.empty() ? "" : ", ") + (candidate / "assets").string();
    }
    throw std::runtime_error("The game's assets folder was not found; looked in " + looked);
#endif
}

}  // namespace

const std::filesystem::path& DataRoot() {
    // The search runs on the first call only; if it throws, the next call searches again.
    static const std::filesystem::path root = FindDataRoot();
    return root;
}

std::string AssetPath(const std::string& relative) {
    return (DataRoot() / "assets" / relative).string();
}

std::string FontPath(const std::string& name) {
    return (DataRoot() / "fonts" / name).string();
}

}  // namespace Pelotrix::ProgramFiles
