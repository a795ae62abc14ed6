#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {

// Shows a material that others may change: the renderer on its object takes the material's
// current value each frame (the tutorial board's outlines share one pulsing material).
class SharedMaterialLook : public Component {
public:
    std::shared_ptr<Material> material;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<MeshRenderer> _renderer;
};

}  // namespace Pelotrix
