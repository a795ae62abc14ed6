#include "app/CommandLine.h"

#include <iostream>

namespace Pelotrix::App {

int Main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::cout << "pelotrix " << PELOTRIX_VERSION << "\n";
    return 0;
}

}  // namespace Pelotrix::App
