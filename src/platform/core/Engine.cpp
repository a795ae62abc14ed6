/*
 * Drives the game frame by frame through the clock, backend, schedulers and scene it owns.
 * RequestSceneLoad and a Quit made inside a frame are only recorded: the load is carried out in
 * the end-of-frame step, the quit after the frame has closed. `_running` is checked again between
 * steps, so a callback that kills the engine cuts the frame short. A frame scope brackets every
 * frame, and also the loads and the quit done outside one.
 */
#include "platform/core/Engine.h"

#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"

namespace Pelotrix {

namespace {
struct FlagScope {
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& _flag;
};
}  // namespace

// One bracket of the frame scope; nested uses (a quit requested inside a frame) join the outer.
class Engine::FrameScope {
public:
    // Only the outermost scope with a `begin` set becomes the owner; a nested one leaves both
    // callbacks alone. An owner whose `begin` throws is still the owner, so `end` is called all
    // the same.
    explicit FrameScope(Engine& engine) : _engine(engine), _owner(!engine._inScope && engine._scopeBegin) {
        if (!_owner)
            return;
        _engine._inScope = true;
        try {
            _engine._scopeBegin();
        } catch (...) {
            Debug::LogError("Exception opening a frame: " +
                            Detail::DescribeException(std::current_exception()));
        }
    }
    ~FrameScope() {
        if (!_owner)
            return;
        _engine._inScope = false;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program.
        try {
            _engine._scopeEnd(!_engine._killed);
        } catch (...) {
            Debug::LogError("Exception closing a frame: " +
                            Detail::DescribeException(std::current_exception()));
        }
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Engine& _engine;
    bool _owner;
};

Engine::Engine(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend)
    : _services(Platform::Services::Enter(*this)),
      _clock(clock ? std::move(clock) : std::make_unique<ManualClock>()),
      _backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()) {
    try {
        Time::Reset();
        _scene = std::make_unique<Scene>(*this);
        // The scheduler keeps this pointer for the engine's whole life. That holds because a scene
        // change unloads and rebuilds the same Scene object instead of making a new one.
        _routines.SetWalkCounter(&_scene->_walking);
    } catch (...) {
        // The destructor does not run for an engine whose constructor threw, so the services must
        // be left here.
        Platform::Services::Leave(*this);
        throw;
    }
}

Engine::~Engine() {
    // Routines go first, while the components they belong to and the scene's walk count still
    // exist.
    _routines.Clear();
    _wallTasks.Clear();
    _scene.reset();
    _backend.reset();  // while its services are still the current ones
    Platform::Services::Leave(*this);
}

Engine& Engine::Current() {
    Engine* engine = Platform::Services::CurrentEngine();
    if (engine == nullptr)
        throw std::logic_error("No engine is running");
    return *engine;
}

Engine* Engine::TryCurrent() {
    return Platform::Services::CurrentEngine();
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
    _builders[buildIndex] = std::move(builder);
}

void Engine::LoadSceneNow(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    PerformSceneLoad(buildIndex);
}

void Engine::RequestSceneLoad(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // The latest request wins: this one drops a waiting async load, whose operation then never
    // completes, and an async request clears a pending index in the same way.
    _pendingLoad = buildIndex;
    _asyncLoad.reset();
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(int buildIndex) {
    auto operation = std::shared_ptr<AsyncOperation>(new AsyncOperation(buildIndex));
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return operation;  // never completes
    }
    _pendingLoad = -1;
    _asyncLoad = operation;
    return operation;
}

void Engine::PerformSceneLoad(int buildIndex) {
    FrameScope scope(*this);
    // A copy, so a builder that registers its own index again does not replace the function that
    // is running.
    SceneBuilder builder = _builders.at(buildIndex);
    _scene->UnloadForSceneChange();
    _scene->Build(buildIndex, builder);
}

void Engine::RunFrame() {
    if (!_running)
        return;
    {
        FrameScope scope(*this);
        FlagScope inFrame(_inFrame);
        // The whole frame counts as a walk: nothing is freed before the end-of-frame step.
        ++_scene->_walking;
        Time::BeginFrame(_clock->BeginFrame(Time::targetFrameRate()));
        _wallTasks.ResumeDue(_clock->WallSeconds());
        RunHooks(FramePhase::FrameStart);
        if (_running) {
            _backend->PollInput(*this);
            RunHooks(FramePhase::Input);
        }
        if (_running)
            _scene->RunPendingStarts();
        if (_running)
            _scene->RunBroadcast(Scene::Broadcast::Update);
        if (_running)
            _routines.ResumeDue();
        if (_running)
            _scene->RunBroadcast(Scene::Broadcast::LateUpdate);
        if (_running)
            RunHooks(FramePhase::Contacts);
        if (_running) {
            RunHooks(FramePhase::Render);
            _backend->Render(*this);
        }
        // Reached after a kill too, so the count stays balanced. It must drop before EndOfFrame,
        // which frees what the walk was protecting.
        --_scene->_walking;
        if (_running)
            EndOfFrame();
    }
    // Outside the block, `_inFrame` is false again and the frame's scope is closed, so Quit acts
    // now instead of deferring itself once more, and opens a scope of its own. After a kill the
    // request is ignored.
    if (_quitRequested && _running)
        Quit();
}

void Engine::EndOfFrame() {
    _scene->ProcessDestroys();
    if (_pendingLoad >= 0) {
        int index = _pendingLoad;
        // Cleared before the load, so a request made while the new scene is being built is kept
        // for the end of the next frame.
        _pendingLoad = -1;
        PerformSceneLoad(index);
    } else if (_asyncLoad) {
        std::shared_ptr<AsyncOperation> operation = _asyncLoad;
        // Progress rests at 0.9 for as long as allowSceneActivation is false, and the check is
        // repeated every frame. When it is already true, the load follows in this same step and
        // progress goes on to 1.
        if (operation->_progress < 0.9f)
            operation->_progress = 0.9f;
        if (operation->allowSceneActivation) {
            _asyncLoad.reset();
            PerformSceneLoad(operation->_buildIndex);
            operation->_progress = 1.0f;
            operation->_isDone = true;
        }
    }
    RunHooks(FramePhase::EndOfFrame);
    std::erase_if(_hooks, [](const auto& hook) { return hook->removed; });
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && _running; ++i)
        RunFrame();
}

void Engine::RunFor(double seconds) {
    // The small tolerance keeps rounding from adding a frame. With a ManualClock at 60 frames per
    // second standing at frame 10, RunFor(0.5) ends at frame 40, even if that frame's time comes
    // out a hair below the computed end.
    const double end = Time::unscaledTimeAsDouble() + seconds;
    while (_running && Time::unscaledTimeAsDouble() + 1e-6 < end)
        RunFrame();
}

void Engine::RunUntilClosed() {
    while (_running && !_backend->ShouldClose())
        RunFrame();
    if (_running)
        Quit();
}

void Engine::Quit() {
    if (!_running)
        return;
    if (_inFrame) {
        _quitRequested = true;
        return;
    }
    _quitRequested = false;
    FrameScope scope(*this);
    _scene->SendQuit();
    _scene->DestroyEverything();
    // Set only after the callbacks, which therefore still see a running engine. The scope closes
    // after this line and passes true, since a quit, unlike a kill, keeps what was written.
    _running = false;
}

void Engine::RequestQuit() {
    _quitRequested = true;
}

// Inside a frame, the step in progress finishes and the later ones are skipped; the open scope
// then closes with false.
void Engine::Kill() {
    _running = false;
    _killed = true;
}

void Engine::SetFrameScope(std::function<void()> begin, std::function<void(bool keep)> end) {
    _scopeBegin = std::move(begin);
    _scopeEnd = std::move(end);
}

void Engine::Focus(bool hasFocus) {
    if (!_running || hasFocus == _hasFocus)
        return;
    _hasFocus = hasFocus;
    _scene->SendFocus(hasFocus);
}

HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = _nextHookId++;
    _hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook), false}));
    return id;
}

void Engine::RemoveHook(HookId id) {
    // Erased at the end of the frame, so a hook may remove itself while it runs.
    for (auto& hook : _hooks)
        if (hook->id == id)
            hook->removed = true;
    if (!_inFrame)
        std::erase_if(_hooks, [](const auto& hook) { return hook->removed; });
}

void Engine::RunHooks(FramePhase phase) {
    // The size is read anew each time round, so a hook added by a running hook of the same phase
    // is called in this same pass. The list may reallocate meanwhile, but the reference stays
    // valid because each Hook has its own allocation.
    for (size_t i = 0; i < _hooks.size(); ++i) {
        Hook& hook = *_hooks[i];
        if (hook.phase != phase || hook.removed)
            continue;
        try {
            hook.run();
        } catch (...) {
            Debug::LogError("Exception in frame hook: " +
                            Detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace Pelotrix
