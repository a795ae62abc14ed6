#pragma once

namespace Pelotrix::App {

// The pelotrix program: parses the command line and runs one command. Returns the exit code.
int Main(int argc, char** argv);

}  // namespace Pelotrix::App
