#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/Font.h"

namespace Pelotrix {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    float fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;          // break lines at spaces (or inside a word longer than the box)
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Text placed inside a box: glyph pen positions relative to the box's top-left corner, in
// pixels, lines broken at spaces to fit the box width. Needs the font's metrics only, so it
// works without any renderer. Text that does not fit vertically overflows the box.
class TextLayout {
public:
    struct PlacedGlyph {
        char32_t codepoint = 0;
        Vector2 pen;  // on the baseline
    };
    struct Line {
        size_t firstGlyph = 0, glyphCount = 0;
        float width = 0;
        float baseline = 0;
    };

    static TextLayout Build(const Font& font, std::string_view utf8, Vector2 boxSize,
                            const TextSettings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<Line>& Lines() const { return _lines; }
    // The extent of the laid-out text: widest line by the lines' total height.
    Vector2 Size() const { return _size; }
    // Where the text's bounding box sits inside the layout box.
    Rect Bounds() const { return _bounds; }

private:
    std::vector<PlacedGlyph> _glyphs;
    std::vector<Line> _lines;
    Vector2 _size;
    Rect _bounds;
};

}  // namespace Pelotrix
