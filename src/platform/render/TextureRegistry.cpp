/*
 * Keeps pictures by id and counts changes twice, per entry and for the whole registry, so a reader
 * can compare numbers instead of pixels. Update counts by itself, while Edit only hands out the
 * picture, so Touch must follow once the edit is done.
 */
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

TextureRegistry& TextureRegistry::Default() {
    static TextureRegistry registry;
    return registry;
}

TextureId TextureRegistry::Register(Image image, bool smooth) {
    TextureId id = _nextId++;
    auto entry = std::make_unique<Entry>();
    entry->image = std::move(image);
    entry->version = 1;
    entry->smooth = smooth;
    // The entry lives on the heap, so pointers from Edit and Find survive a rehash, until Release.
    _entries[id] = std::move(entry);
    ++_generation;
    return id;
}

bool TextureRegistry::Update(TextureId id, Image image) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return false;
    it->second->image = std::move(image);
    ++it->second->version;
    ++_generation;
    return true;
}

Image* TextureRegistry::Edit(TextureId id) {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second->image;
}

void TextureRegistry::Touch(TextureId id) {
    auto it = _entries.find(id);
    if (it == _entries.end())
        return;
    ++it->second->version;
    ++_generation;
}

void TextureRegistry::Release(TextureId id) {
    // Releasing an unknown id leaves the generation unchanged.
    if (_entries.erase(id))
        ++_generation;
}

const TextureRegistry::Entry* TextureRegistry::Find(TextureId id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : it->second.get();
}

}  // namespace Pelotrix
