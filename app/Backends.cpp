#include "app/Backends.h"

namespace Pelotrix::App {

std::unique_ptr<Backend> MakeWindowBackend(int width, int height, bool play) {
    (void)width;
    (void)height;
    (void)play;
    return nullptr;
}

}  // namespace Pelotrix::App
