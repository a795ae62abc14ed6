#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/WallTask.h"

namespace Pelotrix::Detail {

// Started routines of all components, resumed once per frame after Update.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(const Component& owner, RoutineHandle handle) const;
    void ResumeDue();
    size_t activeCount() const;
    void Clear();  // destroys every frame without running it
    // The scene's walk counter: raised while a routine runs, so nothing is freed under it.
    void SetWalkCounter(int* counter) { _sceneWalking = counter; }

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);  // destroys the frame now, or after it suspends if running
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> _routines;
    uint64_t _nextId = 1;
    int _walking = 0;
    int* _sceneWalking = nullptr;
    bool _needsCompaction = false;
};

// Wall-clock waits of WallTasks, resumed between frames.
class WallTaskScheduler {
public:
    ~WallTaskScheduler();
    void Schedule(std::shared_ptr<WallTaskState> state, double wakeAt);
    void ResumeDue(double wallNow);
    size_t waitingCount() const { return _waiting.size(); }
    void Clear();

private:
    struct Waiting {
        std::shared_ptr<WallTaskState> state;
        double wakeAt;
        uint64_t order;
    };
    std::vector<Waiting> _waiting;
    std::vector<Waiting> _due;
    uint64_t _nextOrder = 0;
};

}  // namespace Pelotrix::Detail
