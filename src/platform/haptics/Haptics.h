#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace Pelotrix {

// The predefined patterns of the haptics service.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

// The member name ("SoftImpact"); "Unknown" outside the enumeration.
std::string_view HapticPatternName(HapticPattern pattern);

// Where the patterns go.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPattern pattern) = 0;
    // Screen offset in pixels that stands in for the felt pattern; zero when nothing is felt.
    virtual Vector2 ShakeOffset() const { return {}; }
};

// Keeps the played patterns in order (headless runs and the `haptics` query).
class RecordingHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPattern pattern) override;
    // Everything played since the last call, oldest first.
    std::vector<HapticPattern> TakePlayed();
    const std::vector<HapticPattern>& played() const { return _played; }

private:
    std::vector<HapticPattern> _played;
};

// For the window: a device without a vibration motor shows each pattern as a short shake of
// the picture. Each play logs one line and starts a cue that decays to nothing within 0.3 s;
// heavier patterns shake harder. Cues follow unscaled game time. It records as well, so the
// `haptics` query also answers in a window.
class ScreenCueHapticsBackend final : public RecordingHapticsBackend {
public:
    void Play(HapticPattern pattern) override;
    Vector2 ShakeOffset() const override;

    // Peak offset (pixels) and duration (seconds) of a pattern's cue; 0 for None.
    static float Strength(HapticPattern pattern);
    static float Duration(HapticPattern pattern);

private:
    struct Cue {
        HapticPattern pattern;
        double start;
    };
    std::vector<Cue> _cues;
};

// The haptics service every game call goes through. A recording backend until the program
// installs another; the backend is one of the engine's platform services.
class Haptics {
public:
    static void Play(HapticPattern pattern);
    static Vector2 ShakeOffset();

    static HapticsBackend& backend();
    // Installs a backend and returns it; null restores a recording backend.
    template <typename T, typename... Args>
    static T& Use(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& backend = *owned;
        SetBackend(std::move(owned));
        return backend;
    }
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    // What a recording backend kept since the last call; empty for other backends.
    static std::vector<HapticPattern> TakePlayed();
};

}  // namespace Pelotrix
