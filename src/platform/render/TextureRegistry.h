#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace Pelotrix {

using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// A rectangle of a picture in whole pixels, from its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
    // The smallest rectangle holding both.
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
};

// Owns the generated pictures that materials, sprites and glyph atlases refer to by id.
// A renderer keeps its own copy of each picture (a GL texture) and refreshes it when the
// texture's version changes, so game code only ever edits Images.
class TextureRegistry {
public:
    struct Entry {
        Image image;
        uint64_t version = 0;
        bool smooth = true;  // bilinear filtering; false keeps pixel art sharp
        // The rectangles edited by the latest versions (each version's own), complete from
        // changesFrom on: a copy at version changesFrom or later needs only those after it.
        std::vector<std::pair<uint64_t, PixelRect>> changes;
        uint64_t changesFrom = 0;
        // A picture registered to be drawn later: empty until Resolve draws it.
        std::function<Image()> make;
    };
    // Versions whose changed rectangles are remembered; a copy older than that is taken whole.
    static constexpr size_t kRememberedChanges = 64;

    // The registry the game and the window backend share: the current engine's.
    static TextureRegistry& Default();

    TextureId Register(Image image, bool smooth = true);
    // A picture drawn only once something needs its pixels (Resolve): a run that never shows
    // it, such as one without a window, never spends the time.
    TextureId RegisterLater(std::function<Image()> make, bool smooth = true);
    // Replaces the picture of a registered id (its version grows); false for an unknown id.
    bool Update(TextureId id, Image image);
    // The picture of a registered id, to edit in place; then Touch it.
    Image* Edit(TextureId id);
    // Marks a picture edited in place: all of it, or only the rectangle changed.
    void Touch(TextureId id);
    void Touch(TextureId id, PixelRect changed);
    void Release(TextureId id);

    // The one memo of generated pictures: the id of the picture drawn by `draw` for `key`,
    // drawn and registered the first time the key is asked for and the same id after, until
    // that picture is released. A key names its recipe, what is drawn and from which
    // arguments ("coin:128"), so equal keys must draw equal pictures. The memo lives as long as
    // the registry: pictures drawn for one engine are drawn anew for the next.
    TextureId Memo(const std::string& key, const std::function<Image()>& draw, bool smooth = true);
    // Memo, with the picture registered for later (RegisterLater).
    TextureId MemoLater(const std::string& key, std::function<Image()> make, bool smooth = true);
    // How many pictures the memo holds, all of them or those whose keys begin with `prefix`.
    size_t MemoCount(std::string_view prefix = {}) const;

    const Entry* Find(TextureId id) const;
    // Find, with a picture registered for later drawn now (once).
    const Entry* Resolve(TextureId id);
    // What a copy of the picture at `version` lacks: the union of the rectangles changed since,
    // an empty rectangle when nothing changed, or nothing when the whole picture must be taken
    // again (it was replaced or touched whole since, or the changes are older than remembered).
    std::optional<PixelRect> ChangedSince(TextureId id, uint64_t version) const;
    size_t Count() const { return _entries.size(); }
    // Grows on every Register, Update, Touch and Release: a cheap "anything changed" check.
    uint64_t Generation() const { return _generation; }
    // Tells registries apart, one made where a freed one was included: ids and the things
    // made from them are only good for the registry of the same serial.
    uint64_t Serial() const { return _serial; }

private:
    TextureId Memoized(const std::string& key) const;

    std::unordered_map<TextureId, std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::string, TextureId> _memo;
    std::unordered_map<TextureId, std::string> _memoKeys;  // the way back, for Release
    TextureId _nextId = 1;
    uint64_t _generation = 0;
    uint64_t _serial = NextSerial();

    static uint64_t NextSerial();
};

}  // namespace Pelotrix
