/*
 * Opens and parses a catalogue file with parser exceptions switched off, so either failure reaches
 * the caller as a CatalogueError starting with the path.
 */
#include "foundation/CatalogueError.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace Pelotrix {

nlohmann::json ReadCatalogueFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw CatalogueError(path + ": cannot be opened");
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded())
        throw CatalogueError(path + ": not valid JSON");
    return document;
}

}  // namespace Pelotrix
