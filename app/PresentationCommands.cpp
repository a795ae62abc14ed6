#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace Pelotrix::App {

void RegisterPresentationCommands(ScriptRunner& runner) {
    // Commands whose platform modules are not in this build answer exit 3.
    for (const char* name : {"tap", "tap-at", "drag", "key", "ads", "screenshot", "text", "interactable",
                             "tiles", "events", "haptics"}) {
        std::string command = name;
        runner.Register(command, [command](const auto&, const auto&) {
            throw StepError("\"" + command + "\" is not available in this build yet");
        });
    }
}

}  // namespace Pelotrix::App
