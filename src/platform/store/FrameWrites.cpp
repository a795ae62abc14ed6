/*
 * Wraps each engine frame in a store group and turns the outcome into a problem text for the
 * player. Attach installs the hooks, End closes the group and paces retries, and SetProblem
 * reports changes.
 */
#include "platform/store/FrameWrites.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {

void FrameWrites::Attach(Engine& engine, KeyValueStore& store) {
    _problem.clear();
    _failed = false;
    _framesSinceRetry = 0;
    // Both hooks hold a reference to the store, so it must outlive them; Detach clears them.
    engine.SetFrameScope([&store] { store.BeginGroup(); }, [&store](bool keep) { End(store, keep); });
}

void FrameWrites::Detach(Engine& engine) {
    engine.SetFrameScope(nullptr, nullptr);
}

void FrameWrites::End(KeyValueStore& store, bool keep) {
    if (!store.InGroup())
        return;
    try {
        store.EndGroup(keep);
    } catch (const StoreError&) {
        // The store names the reason; its writes wait for the next commit.
    }
    // A dropped frame neither counts towards a retry nor changes the problem.
    if (!keep)
        return;
    if (!store.UnsavedReason().empty() && ++_framesSinceRetry >= kRetryFrames) {
        _framesSinceRetry = 0;
        store.RetryUnsaved();
    }
    std::string reason = store.UnsavedReason();
    SetProblem(
        reason.empty() ? "" : "Progress cannot be saved: " + reason + ". The game goes on and tries again.");
}

void FrameWrites::SetProblem(std::string problem) {
    if (problem == _problem)
        return;
    if (!problem.empty()) {
        _failed = true;
        Debug::LogError(problem);
    } else {
        Debug::Log("Progress is saved again");
    }
    // Stored before the event, so handlers calling Problem() read the new text.
    _problem = std::move(problem);
    OnProblemChanged.Raise();
}

}  // namespace Pelotrix
