#pragma once

#include <optional>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace Pelotrix {

// A run of text laid out in the element's rectangle (DejaVu Sans, or its bold face).
// fontSize is in canvas units; with bestFit the largest whole size from minSize to maxSize
// whose layout fits the rectangle is used instead.
class Text : public Graphic {
public:
    Text() { color = Color::Black(); }

    std::string text;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;

    // The size the text is drawn at in a box of that many canvas units. A best fit is kept
    // until the text, its settings or the box change.
    float FittedFontSize(Vector2 boxSize) const;
    void Draw(const UiDrawContext& context) const override;

private:
    float SearchFontSize(Vector2 boxSize) const;
    struct Fit {
        std::string text;
        Vector2 box;
        TextAlignment alignment;
        bool bold, wrap;
        float lineSpacing, minSize, maxSize;
        float size;
    };
    mutable std::optional<Fit> _fit;
};

}  // namespace Pelotrix
