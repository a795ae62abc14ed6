#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Pelotrix {

// A catalogue file that cannot be read or does not have the expected shape. The message names
// the file (or "catalogue" for text given directly) and what was wrong.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON document of a catalogue file. Throws CatalogueError naming `path` when the file
// cannot be opened or is not valid JSON.
nlohmann::json ReadCatalogueFile(const std::string& path);

}  // namespace Pelotrix
