/*
 * Reads a TrueType font with stb_truetype, answers metric queries and draws glyphs on demand into
 * texture atlas pages. Text is decoded from UTF-8 to code points, which map to glyph indices;
 * advances, kerning and bitmaps are then looked up by index. Metrics stay in font units and are
 * scaled to the requested pixel size on each call, while finished glyphs are cached per code point
 * and size. Atlas pages belong to the texture registry and are released when the font is
 * destroyed.
 */
#include "platform/render/Font.h"

#include "platform/core/ProgramFiles.h"
#include "platform/core/Services.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Pelotrix {

// The vertical metrics are unscaled font units; descent is normally negative, as it lies below the
// baseline.
struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font(std::vector<unsigned char> fileData, TextureRegistry& registry)
    : _data(std::move(fileData)), _impl(std::make_unique<Impl>()), _registry(registry) {
    // stb_truetype trusts its input; at least the table directory header must be there.
    int offset = _data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    // InitFont keeps a pointer into _data rather than a copy, so those bytes must stay unmoved and
    // unchanged for as long as the font is used.
    if (offset < 0 || !stbtt_InitFont(&_impl->info, _data.data(), offset))
        throw std::runtime_error("Not a TrueType font");
    stbtt_GetFontVMetrics(&_impl->info, &_impl->ascent, &_impl->descent, &_impl->lineGap);
}

Font::~Font() {
    for (const Page& page : _pages)
        _registry.Release(page.texture);
}

std::unique_ptr<Font> Font::Load(const std::string& path, TextureRegistry& registry) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open font file " + path);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The constructor knows no path, so its error is replaced here by one that names the file.
    try {
        return std::make_unique<Font>(std::move(data), registry);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("Not a TrueType font: " + path);
    }
}

Font& Font::Default(bool bold) {
    Platform::Services& services = Platform::Services::Current();
    // Each Services instance holds its own pair, regular in slot 0 and bold in slot 1, loaded on
    // first use. A failed load throws before the assignment, so the slot stays empty and the next
    // call tries again.
    std::unique_ptr<Font>& font = services.fonts[bold ? 1 : 0];
    if (!font)
        font =
            Load(ProgramFiles::FontPath(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), services.textures);
    return *font;
}

float Font::Scale(float pixelSize) const {
    // The pixel size is that of the em square, not the distance from ascent to descent.
    return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelSize);
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = _glyphIndices.find(codepoint);
    if (it != _glyphIndices.end())
        return it->second;
    // A code point the font lacks gives index 0, the missing-glyph shape, and that answer is
    // cached too.
    int index = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
    _glyphIndices.emplace(codepoint, index);
    return index;
}

float Font::Ascent(float pixelSize) const {
    return _impl->ascent * Scale(pixelSize);
}
float Font::Descent(float pixelSize) const {
    return _impl->descent * Scale(pixelSize);
}
float Font::LineHeight(float pixelSize) const {
    // Subtracting the negative descent adds it: 1900 - (-500) + 0 gives 2400 font units.
    return (_impl->ascent - _impl->descent + _impl->lineGap) * Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, GlyphIndex(codepoint), &advance, &lsb);
    return advance * Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    // The left code point fills the high 32 bits, so AV and VA get separate entries. The cached
    // value is unscaled and serves every pixel size.
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = _kerning.find(key);
    if (it == _kerning.end())
        it = _kerning
                 .emplace(key, stbtt_GetGlyphKernAdvance(&_impl->info, GlyphIndex(left), GlyphIndex(right)))
                 .first;
    return it->second * Scale(pixelSize);
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) const {
    float width = 0;
    char32_t previous = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (previous)
            width += Kerning(previous, cp, pixelSize);
        width += Advance(cp, pixelSize);
        previous = cp;
    }
    return width;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end())
        return it->second;

    Glyph glyph;
    float scale = Scale(static_cast<float>(pixelSize));
    int index = GlyphIndex(codepoint);
    glyph.advance = Advance(codepoint, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_impl->info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A glyph without ink, such as a space, takes no atlas room and is cached with its advance
    // alone.
    if (w > 0 && h > 0) {
        constexpr int pad = 1;
        // Glyphs fill a shelf from left to right; one that would pass the right edge starts a new
        // shelf below the tallest glyph of the current one.
        if (_pages.empty() || _pages.back().shelfX + w + pad > kPageSize) {
            if (!_pages.empty()) {
                Page& page = _pages.back();
                page.shelfY += page.shelfHeight + pad;
                page.shelfX = 0;
                page.shelfHeight = 0;
            }
        }
        // Tested after the shelf change, since that may have moved shelfY too far down. Only the
        // last page is ever filled.
        if (_pages.empty() || _pages.back().shelfY + h + pad > kPageSize) {
            Page page;
            page.texture = _registry.Register(Image(kPageSize, kPageSize, Color::Clear()));
            _pages.push_back(page);
        }
        Page& page = _pages.back();
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&_impl->info, bitmap.data(), w, h, w, scale, scale, index);
        Image* atlas = _registry.Edit(page.texture);
        std::vector<uint8_t>& pixels = atlas->Pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p =
                    &pixels[((static_cast<size_t>(page.shelfY + y) * kPageSize) + page.shelfX + x) * 4];
                // White everywhere, with the glyph's coverage in alpha alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmap[static_cast<size_t>(y) * w + x];
            }
        _registry.Touch(page.texture, {page.shelfX, page.shelfY, w, h});
        glyph.texture = page.texture;
        glyph.uv = {static_cast<float>(page.shelfX) / kPageSize, static_cast<float>(page.shelfY) / kPageSize,
                    static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize};
        // Offset from the pen position on the baseline to the bitmap's top-left corner, y
        // downwards, so y is negative for a glyph rising above the baseline.
        glyph.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        page.shelfX += w + pad;
        page.shelfHeight = std::max(page.shelfHeight, h);
    }
    return _glyphs.emplace(key, glyph).first->second;
}

std::vector<char32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size()) {
            out.push_back(0xFFFD);  // a stray byte becomes the replacement character
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each following byte adds six
        // bits. For E2 82 AC: E2 & 0F is 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, the
        // euro sign.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh and
            // not lost.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace Pelotrix
