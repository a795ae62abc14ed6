#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

// A TrueType face. Sizes are em sizes in pixels. Metrics need only the font file; glyph
// pictures are rasterised on the CPU at the exact integer pixel size asked for (so text is
// crisp at every size) into atlas pages registered with a TextureRegistry.
class Font {
public:
    struct Glyph {
        TextureId texture = kNoTexture;  // kNoTexture for blank glyphs (space)
        Rect uv;                         // in the atlas page, 0..1
        Vector2 offset;                  // from the pen on the baseline to the picture's top-left
        Vector2 size;                    // picture size in pixels
        float advance = 0;
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPixelSize = 256;

    explicit Font(std::vector<unsigned char> fileData,
                  TextureRegistry& registry = TextureRegistry::Default());
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path,
                                      TextureRegistry& registry = TextureRegistry::Default());
    // DejaVu Sans (bold: DejaVu Sans Bold), loaded on first use.
    static Font& Default(bool bold = false);

    float Ascent(float pixelSize) const;   // above the baseline, positive
    float Descent(float pixelSize) const;  // below the baseline, negative
    float LineHeight(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    // Width of one line of UTF-8 text (newlines are not special here).
    float MeasureWidth(std::string_view utf8, float pixelSize) const;

    // The atlas picture of a glyph at an integer pixel size, rasterised on first request.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    size_t AtlasPageCount() const { return _pages.size(); }
    TextureRegistry& Registry() const { return _registry; }

    static std::vector<char32_t> DecodeUtf8(std::string_view utf8);

private:
    struct Impl;
    struct Page {
        TextureId texture = kNoTexture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    int GlyphIndex(char32_t codepoint) const;
    float Scale(float pixelSize) const;

    std::vector<unsigned char> _data;
    std::unique_ptr<Impl> _impl;
    TextureRegistry& _registry;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    mutable std::unordered_map<char32_t, int> _glyphIndices;
    mutable std::unordered_map<uint64_t, int> _kerning;  // font units, by (left << 32 | right)
};

}  // namespace Pelotrix
