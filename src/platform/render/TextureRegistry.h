#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Image.h"

namespace Pelotrix {

using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Owns the generated pictures that materials, sprites and glyph atlases refer to by id.
// A renderer keeps its own copy of each picture (a GL texture) and refreshes it when the
// texture's version changes, so game code only ever edits Images.
class TextureRegistry {
public:
    struct Entry {
        Image image;
        uint64_t version = 0;
        bool smooth = true;  // bilinear filtering; false keeps pixel art sharp
    };

    // The registry the game and the window backend share.
    static TextureRegistry& Default();

    TextureId Register(Image image, bool smooth = true);
    // Replaces the picture of a registered id (its version grows); false for an unknown id.
    bool Update(TextureId id, Image image);
    // Marks a picture edited in place through Edit.
    Image* Edit(TextureId id);
    void Touch(TextureId id);
    void Release(TextureId id);

    const Entry* Find(TextureId id) const;
    size_t Count() const { return _entries.size(); }
    // Grows on every Register, Update, Touch and Release: a cheap "anything changed" check.
    uint64_t Generation() const { return _generation; }

private:
    std::unordered_map<TextureId, std::unique_ptr<Entry>> _entries;
    TextureId _nextId = 1;
    uint64_t _generation = 0;
};

}  // namespace Pelotrix
