/*
 * Connects the key-value store to the browser's localStorage. The script functions exchange UTF-8
 * text with the C++ side and catch exceptions, so a page denied storage sees no entries and failed
 * writes instead of a crash. Both ways of opening a store ignore the folder and use the same name
 * prefix, so they work on the same entries.
 */
#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/store/OpenStore.h"

namespace Pelotrix {

namespace {

// clang-format off
EM_JS(int, pelotrix_storage_count, (), {
    try { return window.localStorage.length; } catch (e) { return 0; }
});

// The name (which 0) or the text (which 1) of entry `index`, malloc'ed UTF-8; null when missing.
EM_JS(char*, pelotrix_storage_entry, (int index, int which), {
    try {
        var name = window.localStorage.key(index);
        if (name === null) return 0;
        var text = which ? window.localStorage.getItem(name) : name;
        if (text === null) return 0;
        // One byte more for the closing zero. The block comes from the C++ heap and belongs to the
        // caller, which releases it through TakeText.
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) { return 0; }
});

EM_JS(int, pelotrix_storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        // Reached, for instance, when the browser's quota is full; the caller learns of it through
        // the false that Write returns.
        return 0;
    }
});

EM_JS(void, pelotrix_storage_remove, (const char* name), {
    try { window.localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});
// clang-format on

std::string TakeText(char* text) {
    std::string out = text ? text : "";
    // free accepts null, so a missing entry simply gives an empty string.
    std::free(text);
    return out;
}

const std::string kPrefix = "pelotrix/";

}  // namespace

// Returns the entries of the whole origin, whatever their prefix; choosing among them is left to
// the caller.
std::vector<std::pair<std::string, std::string>> LocalStorage::LoadAll() const {
    std::vector<std::pair<std::string, std::string>> entries;
    int count = pelotrix_storage_count();
    for (int i = 0; i < count; ++i) {
        char* name = pelotrix_storage_entry(i, 0);
        if (!name)
            continue;
        entries.emplace_back(TakeText(name), TakeText(pelotrix_storage_entry(i, 1)));
    }
    return entries;
}

bool LocalStorage::Write(const std::string& name, const std::string& text) {
    return pelotrix_storage_write(name.c_str(), text.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& name) {
    pelotrix_storage_remove(name.c_str());
}

// In the browser every data folder is the page's one store.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& /*dataDir*/) {
    return std::make_unique<BrowserStore>(std::make_unique<LocalStorage>(), kPrefix);
}

std::unique_ptr<KeyValueStore> OpenStoreReadOnly(const std::string& /*dataDir*/) {
    return std::make_unique<BrowserStore>(std::make_unique<LocalStorage>(), kPrefix,
                                          BrowserStore::Access::ReadOnly);
}

}  // namespace Pelotrix
