/*
 * Builds one run of the game and tears it down, and holds the two commands that use it. The
 * constructor goes from options to store, random source, clock, backend and engine, and leaves
 * scenes registered but not loaded. The script command then hands the session to a ScriptRunner,
 * while the play command loads scene 0 and runs until the window closes. Start-up failures travel
 * as exceptions, and a damaged store has a type of its own so that play can offer a fresh start
 * and try again.
 */
#include "app/Session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Backends.h"
#include "app/MonetizationCommands.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#include "content/GameAssets.h"
#include "content/Scenes.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/session/PlatformSession.h"
#include "platform/store/FrameWrites.h"
#include "platform/store/OpenStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::App {

namespace {

// An existing folder is no error for create_directories. The second test refuses a path that is
// something other than a folder, and the system's reason joins the message only when there is one.
std::string PrepareDataDir(const Options& options) {
    std::string dir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw UsageError("cannot use data folder " + dir + (ec ? ": " + ec.message() : ""));
    return dir;
}

// Both failures become UsageError; only damaged data gets the extra prefix, other runtime errors
// keep their own text.
std::unique_ptr<Content::GameAssets> LoadAssets() {
    try {
        return Content::GameAssets::Load();
    } catch (const CatalogueError& e) {
        throw UsageError(std::string("the game's data is damaged: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
}

}  // namespace

Session::Session(const Options& options, Mode mode) : _dataDir(PrepareDataDir(options)) {
    // First: a missing or broken data file ends the start before anything else is made.
    std::unique_ptr<Content::GameAssets> assets = LoadAssets();
    try {
        // A damaged store keeps its own exception type because RunPlayCommand catches exactly that
        // one; other store errors pass through it to the caller.
        _store = OpenStore(_dataDir);
    } catch (const StoreDamagedError& e) {
        throw DamagedStoreError(e.what());
    } catch (const StoreError& e) {
        throw UsageError(e.what());
    }
    // Prefs gets a plain pointer while the session keeps ownership, so the destructor has to
    // unbind it before the store is freed.
    Prefs::Bind(_store.get());

    // Without a given seed the current time is used, so a run repeats its random numbers only when
    // the seed option is set.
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
        // The raw pointer is taken before the move empties `manual`. The engine owns the clock
        // from then on, so the pointer is good only as long as the engine lives.
        _manualClock = manual.get();
        clock = std::move(manual);
    } else {
        if (options.now)
            throw UsageError("--now applies to scripted sessions only");
        clock = std::make_unique<RealClock>();
    }

    std::unique_ptr<Backend> backend;
    // Play needs a window, a script gets one only on request. Otherwise the backend stays null and
    // the engine is built without one.
    if (mode == Mode::Play || options.window) {
        backend = MakeWindowBackend(options.width, options.height, mode == Mode::Play);
        if (!backend)
            throw StepError("this build has no window backend, or no display is available");
        _hasWindow = true;
    }
    // Set with or without a window, so a script without one still has the requested screen size.
    Screen::SetSize(options.width, options.height);
    _engine = std::make_unique<Engine>(std::move(clock), std::move(backend));
    // The engine's own: nothing of this run's assets reaches the next one.
    Content::GameAssets::Give(*_engine, std::move(assets));
    FrameWrites::Attach(*_engine, *_store);
    AttachPlatform(*_engine);
    SaveNotice::Attach(*_engine);
    UseServices(_hasWindow);
    Content::RegisterScenes(*_engine);
}

// The order matters: frame writes are detached while engine and store both exist, then the engine
// goes while Prefs is still bound, so teardown code can still reach the store. Left to member
// destruction, the engine would outlive the binding. The store itself is freed after this body.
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
    // The script is opened before the session is made, so a wrong path fails without creating the
    // data folder or opening the store.
    std::ifstream file;
    std::istream* in = &std::cin;
    bool interactive = args[1] == "-";
    if (!interactive) {
        std::error_code error;
        // Some systems let a stream open a folder and fail only on reading, which would look like
        // an empty script. The error code keeps this test from throwing; a missing path falls
        // through to the open below.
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

namespace {

int Play(const Options& options) {
    Session session(options, Session::Mode::Play);
    Debug::SetEcho(true);
    InstallPlayMonetization(session);
    session.engine().LoadSceneNow(0);
    session.engine().RunUntilClosed();
    return 0;
}

// A window telling the player what happened to the saved game, with a button to start afresh.
// True when the player chose the fresh start, false when the window was closed.
bool OfferFreshStart(const Options& options, const std::string& message) {
    // Runs on an engine of its own, since the session's constructor threw. Having no window also
    // counts as false. This engine is gone on return, before the next session builds another.
    std::unique_ptr<Backend> backend = MakeWindowBackend(options.width, options.height, true);
    if (!backend)
        return false;
    Screen::SetSize(options.width, options.height);
    Engine engine(std::make_unique<RealClock>(), std::move(backend));
    AttachPlatform(engine);
    bool chosen = false;
    // The scene and its button capture locals by reference. That holds because the engine is
    // declared after `chosen` and so is destroyed before it.
    engine.RegisterScene(0, [&](Scene& scene) {
        GameObject& root = scene.CreateObject("DamagedStore");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& backdrop = scene.CreateObject("DamagedStoreBackdrop", &root.transform());
        backdrop.AddComponent<RectTransform>().Stretch();
        backdrop.AddComponent<UiImage>().color = Color::FromRgb(0x2b2140);
        GameObject& line = scene.CreateObject("DamagedStoreText", &backdrop.transform());
        line.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, -220}, {960, 900});
        Text& text = line.AddComponent<Text>();
        text.text = message;
        text.fontSize = 44;
        text.color = Color::White();
        text.alignment = TextAlignment::MiddleCenter;
        text.raycastTarget = false;
        GameObject& button = scene.CreateObject("FreshStartButton", &backdrop.transform());
        button.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 420}, {560, 150});
        button.AddComponent<UiImage>().color = Color::FromRgb(0x3b8a5a);
        button.AddComponent<Button>().onClick.AddListener([&] { chosen = true; });
        GameObject& caption = scene.CreateObject("FreshStartLabel", &button.transform());
        caption.AddComponent<RectTransform>().Stretch();
        Text& label = caption.AddComponent<Text>();
        label.text = "Start afresh";
        label.fontSize = 56;
        label.color = Color::White();
        label.alignment = TextAlignment::MiddleCenter;
        // The caption covers the whole button, so it must not take the press meant for the button
        // beneath.
        label.raycastTarget = false;
    });
    engine.LoadSceneNow(0);
    // Frames are run one by one so that a press ends the loop at once, without the window having
    // to close.
    while (!chosen && engine.isRunning() && !engine.backend().ShouldClose())
        engine.RunFrame();
    return chosen;
}

}  // namespace

// Only the first attempt is guarded: if the store is reported damaged again on the second, the
// exception goes to the caller.
int RunPlayCommand(const Options& options, std::ostream& err) {
    try {
        return Play(options);
    } catch (const DamagedStoreError& e) {
        err << "pelotrix: " << e.what() << '\n';
        // The damaged file is aside already: a fresh start opens a new store.
        if (!OfferFreshStart(options, e.what()))
            return 2;
        return Play(options);
    }
}

}  // namespace Pelotrix::App
