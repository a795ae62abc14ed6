// The browser's entry: the play session with the defaults of the command line, one frame per
// animation frame of the page.
#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "app/MonetizationCommands.h"
#include "app/Session.h"
#include "platform/core/Debug.h"

namespace {

void RunFrame(void* session) {
    auto& engine = static_cast<Pelotrix::App::Session*>(session)->engine();
    if (!engine.isRunning()) {
        emscripten_cancel_main_loop();
        return;
    }
    engine.RunFrame();
}

}  // namespace

int main() {
    using namespace Pelotrix::App;
    try {
        Options options;
        options.dataDir = "/home/web_user/pelotrix";
        // The page lives as long as the tab: the session is never destroyed.
        auto* session = new Session(options, Session::Mode::Play);
        Pelotrix::Debug::SetEcho(true);
        InstallPlayMonetization(*session);
        session->engine().LoadSceneNow(0);
        emscripten_set_main_loop_arg(RunFrame, session, 0, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
