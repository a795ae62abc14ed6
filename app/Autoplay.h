#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace Pelotrix::App {

// `pelotrix autoplay`: a headless session played through the same input a person has, as
// fast as the machine allows, for --hours of game time. Writes summary.json and charts into
// the report folder. Returns 0, or 1 when a game invariant broke (the report names it).
int RunAutoplayCommand(const Options& options, std::ostream& err);

}  // namespace Pelotrix::App
