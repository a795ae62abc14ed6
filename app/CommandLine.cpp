/*
 * Turns the process arguments into one command run and one exit code. Main has the arguments
 * parsed into options, and Dispatch picks a handler by the first positional word; the handler's
 * return value becomes the exit code unchanged. Failures travel up to Main as exceptions, where
 * the exception's type decides the code.
 */
#include "app/CommandLine.h"

#include <iostream>

#include "app/Autoplay.h"
#include "app/NrbfCommands.h"
#include "app/Options.h"
#include "app/SaveCommands.h"
#include "app/Session.h"

namespace Pelotrix::App {

namespace {

// Dispatch does not read this text, so a new command has to be added both here and there.
constexpr const char* kUsage = R"(usage:
  pelotrix [play] [--data-dir DIR] [--seed N] [--size WxH]      the game in a window
  pelotrix run SCRIPT|- [--data-dir DIR] [--seed N] [--now "YYYY-MM-DD HH:MM:SS"] [--window] [--size WxH]
                                                                a scripted session
  pelotrix save dump|check [--data-dir DIR]
  pelotrix save get KEY [--data-dir DIR]
  pelotrix save set KEY int|float|string VALUE [--data-dir DIR]
  pelotrix autoplay [--hours H] [--seed N] [--data-dir DIR] [--report DIR]
  pelotrix nrbf decode BASE64
  pelotrix nrbf encode JSON
  pelotrix --help | --version

Script commands (one a line, # starts a comment):
  scene N | frames N | wait SECONDS | tap NAME | tap-at X Y | drag NAME TO | key K
  focus off|on | ads fill|nofill|reward|close | set KEY int|float|string VALUE
  set KEY value int|float|bool VALUE | screenshot PATH | round-end win|lose | quit | kill
  print KEY | dump store | scene? | text NAME | active NAME | interactable NAME
  objects PREFIX | tiles | events | log | haptics | hint | layout
  layout prints every visible interface element in drawing order, in window pixels (origin top
  left, at --size, the same headless and with --window): {"layout":[{"name":N,"kind":"text"|
  "button"|"image"|"panel","rect":[x,y,w,h],"text_px":H,"taps":true|false,"owner":PARENT},...]}
  (names as NAME#K arguments give them; text_px for texts only; the owner is the nearest listed
  ancestor, else the root canvas).
Exit codes: 0 success, 1 a check failed, 2 bad usage or input, 3 a script step failed.
)";

// With no positional word the command is play, so `pelotrix --seed 5` opens the game. The --help
// and --version branches compare positional words, which means the option parser has to leave
// those two in `positional` for them to be reached.
int Dispatch(const Options& options) {
    const auto& args = options.positional;
    const std::string command = args.empty() ? "play" : args[0];
    if (command == "--help" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "pelotrix " << PELOTRIX_VERSION << '\n';
        return 0;
    }
    if (command == "save")
        return RunSaveCommand(options, std::cout, std::cerr);
    if (command == "nrbf")
        return RunNrbfCommand(options, std::cout);
    if (command == "run")
        return RunScriptCommand(options, std::cout, std::cerr);
    if (command == "play") {
        // args[0] is the command word itself, so `play foo` has size 2 and ends in exit code 2.
        if (args.size() > 1)
            throw UsageError("play takes no arguments besides its options");
        return RunPlayCommand(options, std::cerr);
    }
    if (command == "autoplay")
        return RunAutoplayCommand(options, std::cerr);
    throw UsageError("unknown command \"" + command + "\" (see pelotrix --help)");
}

}  // namespace

int Main(int argc, char** argv) {
    // Skips argv[0], the program's own name: `pelotrix save dump` gives "save" and "dump".
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Dispatch(ParseOptions(args));
    } catch (const UsageError& e) {
        std::cerr << "pelotrix: " << e.what() << '\n';
        return 2;
    } catch (const StepError& e) {
        std::cerr << "pelotrix: " << e.what() << '\n';
        // Handlers are tried from the top, so this general one has to stay last. Placed first, it
        // would take every type derived from std::exception before the handlers after it were
        // tried.
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "pelotrix: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace Pelotrix::App
