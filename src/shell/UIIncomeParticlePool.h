#pragma once

#include <optional>
#include <string>

#include "foundation/PoolMono.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "shell/UIIncomeParticle.h"

namespace Pelotrix {

class Camera;
class Canvas;

// Rising income labels drawn from a pool under this object.
class UIIncomeParticlePool : public Component {
public:
    int32_t poolCount = 4;
    bool autoExpand = false;
    Template spherePrefab;  // one label; its root carries a UIIncomeParticle
    Ref<Component> canvasCamera;
    Ref<Canvas> canvas;

    // Takes a free label and starts it rising with `text` from the pointer, or from the place
    // nearest it (beside or below) where it covers no label still showing and stays inside
    // this object. An exhausted pool without autoExpand fails as the pool does.
    void SpawnParticle(const std::string& text);

    PoolMono<UIIncomeParticle>* Pool() { return pool ? &*pool : nullptr; }

protected:
    void Start() override;

private:
    Vector3 FreePlace(const UIIncomeParticle& label, Vector3 wanted) const;

    std::optional<PoolMono<UIIncomeParticle>> pool;
};

}  // namespace Pelotrix
