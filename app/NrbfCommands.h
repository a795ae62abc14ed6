#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace Pelotrix::App {

// `pelotrix nrbf decode BASE64` and `pelotrix nrbf encode JSON`. Returns the exit code.
int RunNrbfCommand(const Options& options, std::ostream& out);

}  // namespace Pelotrix::App
