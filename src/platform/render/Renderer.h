#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

// A component that draws: while it is active and enabled, Graphics asks it every frame to add
// its items to the frame's render list. Subclasses that override OnEnable or OnDisable call
// these versions.
class Renderer : public Component {
public:
    virtual void AppendTo(RenderList& list) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pelotrix
