#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace Pelotrix {

// A directional light travelling along its object's forward axis, and the scene's ambient
// colour. The first active and enabled light lights the frame.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    Color ambientColor{0.35f, 0.35f, 0.4f, 1};

    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pelotrix
