#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pelotrix::UI {

// A coin of the claim panel flying through its destinations; it removes itself after the last.
class UICoin : public Component {
public:
    static constexpr float kArrivalDistance = 0.1f;

    float speed = 5;
    bool ShouldAnimate = false;

    void AddDestination(Vector2 point) { _destinations.push_back(point); }
    int CurrentDestinationIndex() const { return _currentDestinationIndex; }

protected:
    void Update() override;

private:
    int _currentDestinationIndex = 0;
    std::vector<Vector2> _destinations;
};

}  // namespace Pelotrix::UI
