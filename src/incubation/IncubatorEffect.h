#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace Pelotrix::Incubator {

// A flat effect of the incubator view (glow, puff, sparks): its object is shown while it
// plays, its graphic pulsing; a one-shot effect hides itself after `duration` seconds.
class IncubatorEffect : public Component {
public:
    bool loop = true;
    float duration = 0.6f;
    float pulsesPerSecond = 1.5f;
    float minAlpha = 0.35f;

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;  // remembers the graphic's authored colour
    void Update() override;

private:
    float _time = 0;
    Color _baseColor;
    bool _hasBaseColor = false;
};

}  // namespace Pelotrix::Incubator
