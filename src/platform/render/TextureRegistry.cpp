/*
 * Keeps generated images under numeric ids and tracks what changed, so a renderer can refresh its
 * copies piecemeal. Registering makes an entry at version 1, and a later Update or Touch raises
 * that version and the registry-wide generation. ChangedSince compares a copy's version with the
 * entry's recorded rectangles. Pictures registered for later stay empty until Resolve or Edit
 * draws them, and the memo maps keys to ids in both directions so that Release can clear both.
 */
#include "platform/render/TextureRegistry.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace Pelotrix {

// An empty rectangle adds nothing, so a default PixelRect can start a running union. {0,0,4,4}
// with {6,2,2,2} gives {0,0,8,4}, gap included.
PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    if (a.width <= 0 || a.height <= 0)
        return b;
    if (b.width <= 0 || b.height <= 0)
        return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

uint64_t TextureRegistry::NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

TextureRegistry& TextureRegistry::Default() {
    return Platform::Services::Current().textures;
}

TextureId TextureRegistry::Register(Image image, bool smooth) {
    // Ids count up from 1 and Release gives none back, so 0 stays free for kNoTexture.
    TextureId id = _nextId++;
    auto entry = std::make_unique<Entry>();
    entry->image = std::move(image);
    entry->version = 1;
    entry->changesFrom = 1;
    entry->smooth = smooth;
    _entries[id] = std::move(entry);
    ++_generation;
    return id;
}

TextureId TextureRegistry::RegisterLater(std::function<Image()> make, bool smooth) {
    TextureId id = Register(Image(), smooth);
    _entries[id]->make = std::move(make);
    return id;
}

const TextureRegistry::Entry* TextureRegistry::Resolve(TextureId id) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return nullptr;
    Entry& entry = *it->second;
    // The entry sits behind a unique_ptr, so this reference holds even if make registers other
    // pictures and the map rehashes. The version stays as it was: a first drawing is not a change.
    // If make throws it is kept, and the next Resolve tries again.
    if (entry.make) {
        entry.image = entry.make();
        entry.make = nullptr;
    }
    return &entry;
}

bool TextureRegistry::Update(TextureId id, Image image) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return false;
    Entry& entry = *it->second;
    entry.image = std::move(image);
    // A pending recipe must go, or the next Resolve would draw over the new picture.
    entry.make = nullptr;
    entry.changesFrom = ++entry.version;
    entry.changes.clear();
    ++_generation;
    return true;
}

Image* TextureRegistry::Edit(TextureId id) {
    // Draws a pending picture first, since a later Resolve would otherwise replace the edits.
    Resolve(id);
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second->image;
}

void TextureRegistry::Touch(TextureId id) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return;
    Entry& entry = *it->second;
    entry.changesFrom = ++entry.version;
    entry.changes.clear();
    ++_generation;
}

void TextureRegistry::Touch(TextureId id, PixelRect changed) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return;
    Entry& entry = *it->second;
    const Image& image = entry.image;
    // Edges are clamped, not the width: x -5 and width 20 become 0 to 15. A rectangle wholly
    // outside ends up empty, yet the version still grows.
    int x0 = std::clamp(changed.x, 0, image.Width()), y0 = std::clamp(changed.y, 0, image.Height());
    int x1 = std::clamp(changed.x + std::max(changed.width, 0), 0, image.Width());
    int y1 = std::clamp(changed.y + std::max(changed.height, 0), 0, image.Height());
    entry.changes.emplace_back(++entry.version, PixelRect{x0, y0, x1 - x0, y1 - y0});
    // From version 1, the 65th rectangle makes version 66; the one for version 2 is dropped and
    // changesFrom becomes 2.
    if (entry.changes.size() > kRememberedChanges) {
        // A copy at the forgotten change's version already has it; one older needs everything.
        entry.changesFrom = entry.changes.front().first;
        entry.changes.erase(entry.changes.begin());
    }
    ++_generation;
}

std::optional<PixelRect> TextureRegistry::ChangedSince(TextureId id, uint64_t version) const {
    const Entry* entry = Find(id);
    // With changesFrom 1 and changes at 2 and 3, a copy at 2 gets only the last rectangle, one at
    // 3 an empty one, and one at 0 or 4 nullopt.
    if (!entry || version < entry->changesFrom || version > entry->version)
        return std::nullopt;
    PixelRect changed;
    for (const auto& [at, rect] : entry->changes)
        if (at > version)
            changed = PixelRect::Union(changed, rect);
    return changed;
}

void TextureRegistry::Release(TextureId id) {
    if (_entries.erase(id))
        ++_generation;
    if (auto key = _memoKeys.find(id); key != _memoKeys.end()) {
        // The memo entry goes first, because its key is read from the _memoKeys entry erased next.
        _memo.erase(key->second);
        _memoKeys.erase(key);
    }
}

TextureId TextureRegistry::Memoized(const std::string& key) const {
    auto it = _memo.find(key);
    return it == _memo.end() ? kNoTexture : it->second;
}

TextureId TextureRegistry::Memo(const std::string& key, const std::function<Image()>& draw, bool smooth) {
    if (TextureId id = Memoized(key); id != kNoTexture)
        return id;
    // The key is recorded only after draw returns, so a draw that throws leaves no memo entry
    // behind.
    TextureId id = Register(draw(), smooth);
    _memo[key] = id;
    _memoKeys[id] = key;
    return id;
}

TextureId TextureRegistry::MemoLater(const std::string& key, std::function<Image()> make, bool smooth) {
    // For a known key, make and smooth are ignored and the first registration stands.
    if (TextureId id = Memoized(key); id != kNoTexture)
        return id;
    TextureId id = RegisterLater(std::move(make), smooth);
    _memo[key] = id;
    _memoKeys[id] = key;
    return id;
}

size_t TextureRegistry::MemoCount(std::string_view prefix) const {
    if (prefix.empty())
        return _memo.size();
    size_t count = 0;
    for (const auto& [key, id] : _memo)
        count += key.starts_with(prefix) ? 1 : 0;
    return count;
}

const TextureRegistry::Entry* TextureRegistry::Find(TextureId id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : it->second.get();
}

}  // namespace Pelotrix
