/*
 * Turns a text element into one UiText entry on the render list. Draw takes a size in canvas units
 * from FittedFontSize and scales it to pixels by the element's matrix. A best fit comes from
 * SearchFontSize, which lays the text out repeatedly, so the result is kept in _fit, which even a
 * const Draw may rewrite.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Pelotrix {

float Text::FittedFontSize(Vector2 boxSize) const {
    if (!bestFit)
        return fontSize;
    if (_fit && _fit->box == boxSize && _fit->alignment == alignment && _fit->bold == bold &&
        _fit->wrap == wrap && _fit->lineSpacing == lineSpacing && _fit->minSize == minSize &&
        _fit->maxSize == maxSize && _fit->text == text)
        return _fit->size;
    float size = SearchFontSize(boxSize);
    // Holds each setting the search reads; a new one must also join the comparison above, or a
    // stale size is returned.
    _fit = Fit{text, boxSize, alignment, bold, wrap, lineSpacing, minSize, maxSize, size};
    return size;
}

float Text::SearchFontSize(Vector2 boxSize) const {
    const Font& font = Font::Default(bold);
    TextSettings settings;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    auto fits = [&](int size) {
        settings.fontSize = static_cast<float>(size);
        Vector2 used = TextLayout::Build(font, text, boxSize, settings).Size();
        return used.x <= boxSize.x + 0.01f && used.y <= boxSize.y + 0.01f;
    };
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
    // Also taken when the range holds no whole size, such as 10.2 to 10.8.
    if (hi < lo || !fits(lo))
        return minSize;
    // Larger sizes never fit where a smaller one does not, so the sizes that fit form a prefix.
    while (lo < hi) {
        // Rounds up: from lo 10 and hi 11, rounding down would try 10 forever.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void Text::Draw(const UiDrawContext& context) const {
    Color c = DrawColor(context.alpha);
    if (c.a <= 0 || text.empty())
        return;
    // Length of the matrix's y axis, which a rotation leaves unchanged.
    float scale = std::hypot(context.matrix.At(0, 1), context.matrix.At(1, 1));
    UiText item;
    item.text = text;
    item.rect = RectTransform::BoundsOf(context.matrix, context.rect);
    item.color = c;
    item.bold = bold;
    item.settings.fontSize = FittedFontSize(context.rect.Size()) * scale;
    item.settings.alignment = alignment;
    item.settings.wrap = wrap;
    item.settings.lineSpacing = lineSpacing;
    context.list.AddText(item);
}

}  // namespace Pelotrix
