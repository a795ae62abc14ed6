#pragma once

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace Pelotrix {

// Text at its object's world position, always turned to face the camera. The em size is in
// world units and follows the object's vertical scale, so a text grows in with its object.
class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;

    void AppendTo(RenderList& list) const override;
};

}  // namespace Pelotrix
