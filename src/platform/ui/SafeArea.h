#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

// Keeps its element on the screen's safe area (free of notches and rounded corners): its
// anchors become the safe area's share of the screen, with no offset. Meant for a direct child
// of a root canvas, whose rectangle is the whole screen.
class SafeArea : public Component {
public:
    void Fit();

protected:
    void Awake() override;   // fits at once, so the first layout is already right
    void Update() override;  // refits when the screen or its safe area changed

private:
    Rect _fittedArea;
    Vector2 _fittedScreen;
};

}  // namespace Pelotrix
