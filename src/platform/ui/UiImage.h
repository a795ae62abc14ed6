#pragma once

#include <vector>

#include "platform/render/TextureRegistry.h"
#include "platform/ui/Graphic.h"

namespace Pelotrix {

// A coloured, optionally textured rectangle of the interface (named apart from the picture
// class Image, which holds pixels). A filled image shows only the part fillAmount names:
// a strip growing from one side (horizontal, vertical) or a sector sweeping around the
// centre (radial).
class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    TextureId texture = kNoTexture;
    Rect uvRect{0, 0, 1, 1};
    // Shrinks the drawn rectangle to the texture's proportions, centred in the element.
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    void Draw(const UiDrawContext& context) const override;

    // The local rectangle drawn for a simple image (after preserveAspect).
    Rect DrawnRect(const Rect& rect) const;
    // Radial fills are drawn as thin wedges, one per this many degrees of the sweep.
    static constexpr float kRadialStepDegrees = 3;
};

}  // namespace Pelotrix
