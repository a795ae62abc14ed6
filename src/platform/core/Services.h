#pragma once

#include <array>
#include <memory>
#include <string>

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

private:
    friend class Pelotrix::Engine;
    // The engine becomes current and takes the staged set; throws std::logic_error while
    // another engine is current.
    static std::unique_ptr<Services> Enter(Engine& engine);
    // The engine is no longer current (its set goes with it).
    static void Leave(Engine& engine);
};

}  // namespace Pelotrix::Platform
