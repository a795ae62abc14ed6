#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

class Engine;

// Everything the game writes while handling one frame (a tap, a routine step, a timer, a
// scene built, the quit) goes into one write group of the store, committed when the frame
// ends: a killed process keeps all of a frame's writes or none of them, and reads inside the
// frame see its writes. A commit that fails leaves its writes in the store's memory; they go
// with the next frame's commit, and a frame that writes nothing retries them about once a
// second. The failure and the recovery are logged once each and announced.
class FrameWrites {
public:
    static constexpr int kRetryFrames = 60;

    static void Attach(Engine& engine, KeyValueStore& store);
    static void Detach(Engine& engine);

    // Why progress is not being saved, in words for the player; empty while it is saved.
    static const std::string& Problem() { return _problem; }
    // Whether any commit failed since Attach (a scripted session then ends with exit 1).
    static bool Failed() { return _failed; }
    static inline Event<> OnProblemChanged;

private:
    static void End(KeyValueStore& store, bool keep);
    static void SetProblem(std::string problem);

    static inline std::string _problem;
    static inline bool _failed = false;
    static inline int _framesSinceRetry = 0;
};

}  // namespace Pelotrix
