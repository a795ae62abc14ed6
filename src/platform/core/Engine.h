#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Pelotrix {

namespace Platform {
class Services;
}

// Points in a frame where other platform modules run their own work.
enum class FramePhase {
    FrameStart,  // after the clock advanced and wall tasks ran, before the backend's input
    Input,       // after the backend polled input: input state and pointer dispatch
    Contacts,    // after LateUpdate: physics contact callbacks
    Render,      // before the backend draws
    EndOfFrame,  // after deferred destroys and the scene load
};

using HookId = uint64_t;

// The frame loop, the one object the program drives. One engine runs at a time; it is the
// "current" engine that static facades (Time, SceneManager, Object::Destroy ...) reach. It owns
// the platform services (Platform::Services) that Input, Prefs, Haptics and the other platform
// facades reach: it takes over the set staged before it and its set ends with it.
//
// One frame: clock -> wall tasks -> backend input -> input hooks -> pending Starts -> Update ->
// routines -> LateUpdate -> contact hooks -> render hooks, backend render -> deferred destroys
// and scene load -> end-of-frame hooks.
class Engine {
public:
    // Null arguments give a ManualClock and a HeadlessBackend.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();  // frees everything without callbacks (as Kill)
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // throws std::logic_error when no engine exists
    static Engine* TryCurrent();

    Scene& scene() { return *_scene; }
    Platform::Services& services() { return *_services; }
    Clock& clock() { return *_clock; }
    Backend& backend() { return *_backend; }
    Detail::RoutineScheduler& routines() { return _routines; }
    Detail::WallTaskScheduler& wallTasks() { return _wallTasks; }

    void RegisterScene(int buildIndex, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return _builders.count(buildIndex) != 0; }
    int sceneCount() const { return static_cast<int>(_builders.size()); }
    // Replaces the current scene at once (start of the session, or between frames).
    void LoadSceneNow(int buildIndex);
    void RequestSceneLoad(int buildIndex);  // at the end of the current frame
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(int buildIndex);

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the unscaled time has advanced by at least `seconds`.
    void RunFor(double seconds);
    // The play loop: frames until the backend wants to close or the game quit, then Quit.
    void RunUntilClosed();

    // OnApplicationQuit to every component, then every object destroyed (OnDisable, OnDestroy),
    // so values written on destruction are saved. The engine then stops.
    void Quit();
    void RequestQuit();  // Quit at the end of the current frame
    // Stops at once, as a killed process: no callback of any kind runs.
    void Kill();
    // OnApplicationFocus to every component; repeated values are ignored.
    void Focus(bool hasFocus);
    bool hasFocus() const { return _hasFocus; }
    bool isRunning() const { return _running; }

    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Brackets each frame, from before the clock to after its end-of-frame hooks, and the work
    // done between frames (a scene loaded at once, the quit): `begin` opens it, `end` closes it
    // with true, or with false when the engine was killed inside it. The store's frame writes
    // use it to keep a frame's writes together. Exceptions of either are logged.
    void SetFrameScope(std::function<void()> begin, std::function<void(bool keep)> end);

private:
    void RunHooks(FramePhase phase);
    class FrameScope;
    void EndOfFrame();
    void PerformSceneLoad(int buildIndex);

    std::unique_ptr<Platform::Services> _services;  // first in, last out: everything may use it
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Backend> _backend;
    Detail::RoutineScheduler _routines;
    Detail::WallTaskScheduler _wallTasks;
    std::unique_ptr<Scene> _scene;
    std::map<int, SceneBuilder> _builders;
    int _pendingLoad = -1;
    std::shared_ptr<AsyncOperation> _asyncLoad;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
        bool removed;
    };
    std::vector<std::unique_ptr<Hook>> _hooks;  // stable addresses: hooks may add hooks
    HookId _nextHookId = 1;
    std::function<void()> _scopeBegin;
    std::function<void(bool)> _scopeEnd;
    bool _inScope = false;
    bool _running = true;
    bool _hasFocus = true;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _killed = false;
};

}  // namespace Pelotrix
