#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/input/Input.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/PointerDispatch.h"

namespace Pelotrix {
class AdNetwork;
class Engine;
class Font;
class HapticsBackend;
class KeyValueStore;
class PictureFactory;
}  // namespace Pelotrix

namespace Pelotrix::Platform {

// The platform services of one engine: input and screen state, presses in progress, the bound
// store, the haptics backend, the ad network, the generated pictures and the fonts. The static
// facades (Input, Screen, PointerDispatch, Prefs, Haptics, AdMediation, TextureRegistry::Default,
// PictureFactory::Default, Font::Default) reach the current engine's set.
//
// Before an engine exists they reach a staged set, so a program can bind its store, size its
// screen and make its window first; the next engine takes that set over, and a fresh one is
// staged. An engine's set dies with the engine: nothing one engine was given reaches the next.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current engine's set, or the staged one when no engine exists.
    static Services& Current();
    static Engine* CurrentEngine();

    Detail::InputState input;
    Detail::ScreenState screen;
    Detail::PointerState pointer;
    KeyValueStore* store = nullptr;  // not owned
    std::unique_ptr<HapticsBackend> haptics;
    std::unique_ptr<AdNetwork> adNetwork;
    std::string adSdkKey;
    TextureRegistry textures;
    // Users of `textures`, declared after it so they go first.
    std::unique_ptr<PictureFactory> pictures;
    std::array<std::unique_ptr<Font>, 2> fonts;  // regular and bold, loaded when first asked for

    // What a layer above keeps for this engine alone (the game's data files): one object of each
    // type, gone with the set, before the services above. Find is null when none was kept; Keep
    // replaces the one kept before.
    template <class T>
    T* Find() const {
        auto it = _kept.find(std::type_index(typeid(T)));
        return it == _kept.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Keep(std::unique_ptr<T> object) {
        T& kept = *object;
        _kept[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(object));
        return kept;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _kept;

    friend class Pelotrix::Engine;
    // The engine becomes current and takes the staged set; throws std::logic_error while
    // another engine is current.
    static std::unique_ptr<Services> Enter(Engine& engine);
    // The engine is no longer current (its set goes with it).
    static void Leave(Engine& engine);
};

}  // namespace Pelotrix::Platform
