#include "app/Backends.h"

#include <stdexcept>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/haptics/Haptics.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserHaptics.h"
#endif
#ifdef PELOTRIX_HAS_WINDOW
#include "platform/openal/OpenAlDevice.h"
#include "platform/window/WindowBackend.h"
#endif

namespace Pelotrix::App {

std::unique_ptr<Backend> MakeWindowBackend(int width, int height, bool play) {
#ifdef PELOTRIX_HAS_WINDOW
    if (!GlfwWindow::DisplayAvailable())
        return nullptr;
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    // Play frames are paced by the play clock to Time::targetFrameRate, so the swap does not
    // wait as well; a scripted window keeps the size its screenshots are taken at.
    settings.vsync = false;
    settings.resizable = play;
    try {
        return std::make_unique<WindowBackend>(settings);
    } catch (const std::runtime_error& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
#else
    (void)width;
    (void)height;
    (void)play;
    return nullptr;
#endif
}

void UseServices(bool window) {
#ifdef PELOTRIX_HAS_WINDOW
    if (window) {
        Audio::SetDevice(OpenAudioDevice());
#ifdef __EMSCRIPTEN__
        Haptics::Use<BrowserHapticsBackend>();
#else
        Haptics::Use<ScreenCueHapticsBackend>();
#endif
        return;
    }
#else
    (void)window;
#endif
    Audio::SetDevice(std::make_unique<SilentAudioDevice>());
    Haptics::Use<RecordingHapticsBackend>();
}

}  // namespace Pelotrix::App
