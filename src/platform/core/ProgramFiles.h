#pragma once

#include <filesystem>
#include <string>

namespace Pelotrix::ProgramFiles {

// The folder of the running program (empty where there is none, as in a browser).
std::filesystem::path ProgramDirectory();

// The folder that holds the program's data: `assets/` (the game's data files) and `fonts/`.
// It is found from the program's own place, so an installed copy runs from anywhere: beside
// the program, one folder up (a build tree's tests and benchmarks), or in `../share/pelotrix`
// (an installed copy). In a browser it is the root of the page's preloaded files. Throws a
// std::runtime_error naming the folders it looked in when none holds `assets/`.
const std::filesystem::path& DataRoot();

// A data file by its path under `assets/`.
std::string AssetPath(const std::string& relative);
// A font file by its name under `fonts/`.
std::string FontPath(const std::string& name);

}  // namespace Pelotrix::ProgramFiles
