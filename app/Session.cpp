#include "app/Session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Backends.h"
#include "app/MonetizationCommands.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#include "content/Scenes.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/session/PlatformSession.h"
#include "platform/store/FrameWrites.h"
#include "platform/store/OpenStore.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::App {

namespace {

std::string PrepareDataDir(const Options& options) {
    std::string dir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw UsageError("cannot use data folder " + dir + (ec ? ": " + ec.message() : ""));
    return dir;
}

}  // namespace

Session::Session(const Options& options, Mode mode) : _dataDir(PrepareDataDir(options)) {
    try {
        _store = OpenStore(_dataDir);
    } catch (const StoreError& e) {
        throw UsageError(e.what());
    }
    Prefs::Bind(_store.get());

    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    Random::Seed(seed);

    std::unique_ptr<Clock> clock;
    if (mode == Mode::Script) {
        auto manual = std::make_unique<ManualClock>(60);
        if (options.now) {
            auto now = ParseLocalDateTime(*options.now);
            if (!now)
                throw UsageError("--now needs \"YYYY-MM-DD HH:MM:SS\", got \"" + *options.now + "\"");
            manual->SetNow(*now);
        }
        _manualClock = manual.get();
        clock = std::move(manual);
    } else {
        if (options.now)
            throw UsageError("--now applies to scripted sessions only");
        clock = std::make_unique<RealClock>();
    }

    std::unique_ptr<Backend> backend;
    if (mode == Mode::Play || options.window) {
        backend = MakeWindowBackend(options.width, options.height, mode == Mode::Play);
        if (!backend)
            throw StepError("this build has no window backend, or no display is available");
        _hasWindow = true;
    }
    Screen::SetSize(options.width, options.height);
    _engine = std::make_unique<Engine>(std::move(clock), std::move(backend));
    FrameWrites::Attach(*_engine, *_store);
    AttachPlatform(*_engine);
    SaveNotice::Attach(*_engine);
    UseServices(_hasWindow);
    Content::RegisterScenes(*_engine);
}

Session::~Session() {
    if (_engine)
        FrameWrites::Detach(*_engine);
    _engine.reset();
    Prefs::Bind(nullptr);
}

int RunScriptCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const auto& args = options.positional;
    if (args.size() != 2)
        throw UsageError("usage: pelotrix run SCRIPT|- [options]");
    std::ifstream file;
    std::istream* in = &std::cin;
    bool interactive = args[1] == "-";
    if (!interactive) {
        std::error_code error;
        if (std::filesystem::is_directory(args[1], error))
            throw UsageError("cannot read script " + args[1] + ": it is a folder");
        file.open(args[1]);
        if (!file)
            throw UsageError("cannot read script " + args[1]);
        in = &file;
    }
    Session session(options, Session::Mode::Script);
    ScriptRunner runner(session, out, err);
    return runner.Run(*in);
}

int RunPlayCommand(const Options& options, std::ostream& err) {
    Session session(options, Session::Mode::Play);
    Debug::SetEcho(true);
    InstallPlayMonetization(session);
    session.engine().LoadSceneNow(0);
    session.engine().RunUntilClosed();
    (void)err;
    return 0;
}

}  // namespace Pelotrix::App
