/*
 * Checks font measuring, line wrapping, alignment, UTF-8 decoding and glyph rasterising against a
 * real font file rather than a stub. The fixture loads the font afresh for each test, together
 * with the texture registry in which the font's atlas pages appear. Tests pass that font to
 * TextLayout::Build and inspect the result, where a line is a range (first glyph and count) into
 * one shared glyph array. Turning those ranges back into strings lets a test compare a layout with
 * its source text. Most expected values are relations, such as ratios, sums and bounds, so they do
 * not depend on exact glyph metrics.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

using namespace Pelotrix;

namespace {

// The file has to exist on the machine that runs the tests, since SetUp loads it before every
// fixture test and a failed load throws.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { font = Font::Load(kFontPath, registry); }

    // The words of each laid-out line, rebuilt from the glyphs.
    std::vector<std::string> LineTexts(const TextLayout& layout) {
        // The cast to char keeps one byte per glyph, so this suits ASCII text. A line with no
        // glyphs yields an empty string, which is how a blank line shows up in the comparisons.
        std::vector<std::string> out;
        for (const TextLayout::Line& line : layout.Lines()) {
            std::string s;
            for (size_t i = 0; i < line.glyphCount; ++i)
                s += static_cast<char>(layout.Glyphs()[line.firstGlyph + i].codepoint);
            out.push_back(s);
        }
        return out;
    }

    // Declared before the font, so it is destroyed after it: the font is loaded with this registry
    // and must not outlive it.
    TextureRegistry registry;
    std::unique_ptr<Font> font;
};

const std::string kSentence = "Two equal monsters dragged together merge into one with one more star";

}  // namespace

TEST_F(TextLayoutTest, WidthGrowsWithTextAndSize) {
    float previous = 0;
    for (size_t n = 1; n <= kSentence.size(); ++n) {
        float w = font->MeasureWidth(kSentence.substr(0, n), 24);
        // Equality is allowed, so a longer prefix may measure the same as the shorter one but not
        // less.
        EXPECT_GE(w, previous) << n;
        previous = w;
    }
    float w12 = font->MeasureWidth(kSentence, 12), w24 = font->MeasureWidth(kSentence, 24);
    // Doubling the size has to double the width to within 0.02, that is a ratio from 1.98 to 2.02.
    EXPECT_NEAR(w24 / w12, 2.0f, 0.02f);
    EXPECT_EQ(font->MeasureWidth("", 24), 0);
    EXPECT_GT(font->MeasureWidth("W", 24), font->MeasureWidth("i", 24));
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    std::istringstream words(kSentence);
    std::vector<std::string> expectedWords{std::istream_iterator<std::string>(words), {}};
    // Larger than the number of characters in the sentence, so the first width passes the
    // comparison whatever its line count is.
    size_t previousLines = 1000;
    for (float width : {120.0f, 200.0f, 320.0f, 600.0f, 2000.0f}) {
        SCOPED_TRACE(width);
        TextSettings settings;
        settings.fontSize = 20;
        TextLayout layout = TextLayout::Build(*font, kSentence, {width, 500}, settings);
        // The small allowance absorbs rounding in summed float advances.
        for (const TextLayout::Line& line : layout.Lines())
            EXPECT_LE(line.width, width + 1e-3f);
        EXPECT_LE(layout.Lines().size(), previousLines);  // wider boxes never need more lines
        previousLines = layout.Lines().size();
        // Nothing lost or reordered: the lines' words are the sentence's words.
        std::vector<std::string> got;
        for (const std::string& line : LineTexts(layout)) {
            std::istringstream in(line);
            for (std::string w; in >> w;)
                got.push_back(w);
            // The space at which a line breaks must belong to neither line, or it would shift
            // aligned text and count towards the width.
            EXPECT_EQ(line.front() != ' ' && line.back() != ' ', true) << "'" << line << "'";
        }
        EXPECT_EQ(got, expectedWords);
    }
    // The last width, 2000, is wide enough for the whole sentence.
    EXPECT_EQ(previousLines, 1u);
}

TEST_F(TextLayoutTest, NewlinesLongWordsAndNoWrap) {
    TextSettings settings;
    settings.fontSize = 20;
    TextLayout lines = TextLayout::Build(*font, "one\n\nthree", {500, 500}, settings);
    // Two newlines in a row give an empty line of their own instead of being merged.
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_NEAR(lines.Lines()[2].baseline - lines.Lines()[0].baseline, 2 * font->LineHeight(20), 1e-3f);

    // A word wider than the box is split between characters, each piece fitting.
    TextLayout split = TextLayout::Build(*font, "Supercalifragilistic", {60, 500}, settings);
    // The pieces are joined without a separator below, so a hyphen or a dropped character at a
    // split would show.
    EXPECT_GT(split.Lines().size(), 2u);
    std::string joined;
    for (const std::string& piece : LineTexts(split))
        joined += piece;
    EXPECT_EQ(joined, "Supercalifragilistic");
    for (const TextLayout::Line& line : split.Lines())
        EXPECT_LE(line.width, 60.0f);

    // The same 60 wide box that forced splits above now gives a single line, which may run past
    // its edge.
    settings.wrap = false;
    EXPECT_EQ(TextLayout::Build(*font, kSentence, {60, 500}, settings).Lines().size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheBox) {
    const Vector2 box{400, 200};
    struct Case {
        TextAlignment alignment;
        // A share multiplies the free space. If the text were 60 wide in the 400 wide box,
        // MiddleCenter would put its left edge at (400 - 60) * 0.5 = 170.
        float left;  // expected share of the free width left of the text
        float top;   // expected share of the free height above it
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},      {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::LowerRight, 1, 1},     {TextAlignment::UpperCenter, 0.5f, 0},
        {TextAlignment::MiddleRight, 1, 0.5f}, {TextAlignment::LowerLeft, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextSettings settings;
        settings.fontSize = 24;
        settings.alignment = c.alignment;
        TextLayout layout = TextLayout::Build(*font, "Hatch", box, settings);
        Rect bounds = layout.Bounds();
        EXPECT_NEAR(bounds.x, (box.x - bounds.width) * c.left, 1e-3f);
        EXPECT_NEAR(bounds.y, (box.y - bounds.height) * c.top, 1e-3f);
        // The glyph and baseline positions must agree with Bounds, because drawing uses the former
        // and the checks above only cover the latter.
        EXPECT_NEAR(layout.Glyphs().front().pen.x, bounds.x, 1e-3f);
        EXPECT_NEAR(layout.Lines()[0].baseline, bounds.y + font->Ascent(24), 1e-3f);
    }
}

TEST_F(TextLayoutTest, DecodesUtf8) {
    // The literal is split before the e because a hex escape takes in every hex digit that follows
    // it. C3 B6 decodes as (3 << 6) | 0x36 = 0xF6.
    EXPECT_EQ(Font::DecodeUtf8("Gr\xC3\xB6\xC3\x9F"
                               "e"),
              (std::vector<char32_t>{'G', 'r', 0xF6, 0xDF, 'e'}));
    // A three-byte sequence directly followed by a four-byte one, the latter giving a code point
    // above 0xFFFF.
    EXPECT_EQ(Font::DecodeUtf8("\xE2\x82\xAC\xF0\x9F\x90\xA3"), (std::vector<char32_t>{0x20AC, 0x1F423}));
    // A stray continuation byte and a truncated sequence become replacement characters.
    EXPECT_EQ(Font::DecodeUtf8("a\x80"
                               "b\xE2\x82"),
              (std::vector<char32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedPerPixelSizeIntoAtlasPages) {
    const Font::Glyph& small = font->GetGlyph('A', 12);
    const Font::Glyph& large = font->GetGlyph('A', 48);
    // Comparing addresses shows that the same entry comes back. The references are also used after
    // later GetGlyph calls, so adding glyphs must not move the cached ones.
    EXPECT_EQ(&small, &font->GetGlyph('A', 12));  // cached
    EXPECT_NEAR(large.size.y / small.size.y, 4.0f, 0.5f);
    EXPECT_NEAR(large.advance, font->Advance('A', 48), 1e-4f);
    // A space has no ink, so it takes no atlas room, though it still advances the pen.
    EXPECT_EQ(font->GetGlyph(' ', 20).texture, kNoTexture);

    // The atlas holds the glyph's coverage where its uv rectangle says.
    const TextureRegistry::Entry* page = registry.Find(large.texture);
    ASSERT_NE(page, nullptr);
    // The uv values are fractions of the page, so multiplying by the page size gives the glyph's
    // top left pixel.
    int x0 = static_cast<int>(large.uv.x * Font::kPageSize),
        y0 = static_cast<int>(large.uv.y * Font::kPageSize);
    float inside = 0;
    for (int y = 0; y < static_cast<int>(large.size.y); ++y)
        for (int x = 0; x < static_cast<int>(large.size.x); ++x)
            inside += page->image.GetPixel(x0 + x, y0 + y).a;
    // The alpha sum must exceed a fifth of the glyph's area; a rectangle pointing at an empty part
    // of the page would sum to 0.
    EXPECT_GT(inside, large.size.x * large.size.y * 0.2f);

    // Big glyphs at many sizes spill onto more pages, all registered.
    for (int size = 120; size <= 256; size += 4)
        font->GetGlyph('W', size);
    EXPECT_GT(font->AtlasPageCount(), 1u);
    // Equal counts mean the registry holds the font's pages and nothing else.
    EXPECT_EQ(registry.Count(), font->AtlasPageCount());
}

TEST(Font, LoadFailuresNameTheFile) {
    TextureRegistry registry;
    try {
        Font::Load("/nonexistent/font.ttf", registry);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
    // Four bytes cannot hold a font, and the constructor that takes raw bytes has to throw as
    // well, not just Load.
    EXPECT_THROW(Font(std::vector<unsigned char>{1, 2, 3, 4}, registry), std::runtime_error);
}
