/*
 * Turns UTF-8 text into glyph positions inside a box. Build decodes the text, splits it into
 * paragraphs at newlines, lets BreakParagraph cut these into lines, then aligns each line and
 * records its glyphs, baseline and width. Line breaking, Width and the placement loop each add up
 * kerning and advances; they must use the same sums, or lines would overflow or sit off centre.
 */
#include "platform/render/TextLayout.h"

namespace Pelotrix {

namespace {

struct RawLine {
    std::vector<char32_t> text;
};

bool IsSpace(char32_t c) {
    // Other characters, a no-break space among them, do not offer a place to break.
    return c == ' ' || c == '\t';
}

float Width(const Font& font, const std::vector<char32_t>& text, size_t begin, size_t end, float size) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        // Kerning applies between neighbours within the range, so a line's first glyph gets none.
        if (i > begin)
            w += font.Kerning(text[i - 1], text[i], size);
        w += font.Advance(text[i], size);
    }
    return w;
}

// Greedy breaking: take words while they fit; a word wider than the box alone is split
// between characters. Spaces at a break are dropped.
void BreakParagraph(const Font& font, const std::vector<char32_t>& text, float maxWidth, float size,
                    bool wrap, std::vector<RawLine>& out) {
    if (!wrap || maxWidth <= 0) {
        out.push_back({text});
        return;
    }
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lastBreak = std::string_view::npos;  // index of a space where the line may end
        size_t i = lineStart;
        size_t end = text.size();
        float w = 0;
        for (; i < text.size(); ++i) {
            if (i > lineStart)
                w += font.Kerning(text[i - 1], text[i], size);
            w += font.Advance(text[i], size);
            if (IsSpace(text[i]))
                lastBreak = i;
            // Spaces may hang over the edge; only a visible character ends the line. If "aaa bbb"
            // has unit advances, no kerning and a box of 5, this stops at index 5, and the break
            // falls back to the space at 3.
            if (!IsSpace(text[i]) && w > maxWidth)
                break;
        }
        if (i == text.size()) {
            out.push_back({{text.begin() + lineStart, text.end()}});
            return;
        }
        size_t next;
        // A space at the very start is no use as a break, as it would yield an empty line.
        if (lastBreak != std::string_view::npos && lastBreak > lineStart) {
            end = lastBreak;
            next = lastBreak;
        } else {
            // When even the first character is too wide, i equals lineStart; taking one anyway
            // keeps the outer loop advancing.
            end = std::max(i, lineStart + 1);  // at least one character per line
            next = end;
        }
        while (end > lineStart && IsSpace(text[end - 1]))
            --end;
        out.push_back({{text.begin() + lineStart, text.begin() + end}});
        while (next < text.size() && IsSpace(text[next]))
            ++next;
        lineStart = next;
    }
}

}  // namespace

TextLayout TextLayout::Build(const Font& font, std::string_view utf8, Vector2 boxSize,
                             const TextSettings& settings) {
    TextLayout layout;
    const float size = settings.fontSize;
    std::vector<char32_t> all = Font::DecodeUtf8(utf8);

    std::vector<RawLine> lines;
    std::vector<char32_t> paragraph;
    // The extra pass at all.size() flushes the last paragraph, so empty text gives one empty line
    // and a trailing newline adds another.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '\n') {
            if (paragraph.empty()) {
                lines.push_back({});
            } else {
                BreakParagraph(font, paragraph, boxSize.x, size, settings.wrap, lines);
            }
            paragraph.clear();
        } else if (all[i] != '\r') {
            paragraph.push_back(all[i]);
        }
    }

    const float lineHeight = font.LineHeight(size) * settings.lineSpacing;
    const float ascent = font.Ascent(size), descent = font.Descent(size);
    // Descent is subtracted, so it is expected to be negative. Three lines with height 12, ascent
    // 10 and descent -3 take 24 + 13 = 37.
    const float textHeight = lines.empty() ? 0 : lineHeight * (lines.size() - 1) + (ascent - descent);
    // Relies on the enum running row by row in threes: value 5 means column 2, row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = 0;
    if (row == 1)
        top = (boxSize.y - textHeight) * 0.5f;
    if (row == 2)
        top = boxSize.y - textHeight;

    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::vector<char32_t>& text = lines[l].text;
        Line line;
        line.firstGlyph = layout._glyphs.size();
        line.glyphCount = text.size();
        line.width = Width(font, text, 0, text.size(), size);
        line.baseline = top + ascent + lineHeight * l;
        float x = 0;
        if (column == 1)
            x = (boxSize.x - line.width) * 0.5f;
        if (column == 2)
            x = boxSize.x - line.width;
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0)
                x += font.Kerning(text[i - 1], text[i], size);
            // The stored point is the pen position on the baseline, not the glyph's top-left
            // corner.
            layout._glyphs.push_back({text[i], {x, line.baseline}});
            x += font.Advance(text[i], size);
        }
        widest = std::max(widest, line.width);
        layout._lines.push_back(line);
    }
    layout._size = {widest, textHeight};
    float left = 0;
    if (column == 1)
        left = (boxSize.x - widest) * 0.5f;
    if (column == 2)
        left = boxSize.x - widest;
    layout._bounds = {left, top, widest, textHeight};
    return layout;
}

}  // namespace Pelotrix
