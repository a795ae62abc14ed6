/*
 * Checks that state set through the static platform facades belongs to one engine at a time.
 * Facade calls reach the current engine's services; what is set while no engine exists is taken
 * over by the next one and ends with it. The tests therefore depend on engine scopes: one engine
 * must be gone before another is made, and the facades are then read again to see which values
 * remain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextureRegistry.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/PointerDispatch.h"

namespace Pelotrix {
namespace {

// A network that only remembers the key it was started with and never fills.
class KeyKeepingNetwork final : public AdNetwork {
public:
    // Keeping the key lets the "ad key" case see what InitializeSdk hands to a network.
    void Initialize(const std::string& sdkKey) override { key = sdkKey; }
    bool IsInitialized() const override { return false; }
    void Load(AdFormat, const std::string&) override {}
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat, const std::string&) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

    std::string key;
};

// What one engine is given through the platform facades, and how the next engine shows that
// it was not: each case gives a service something in a first engine, ends that engine, and
// looks at the same facade in a second one.
struct LeakCase {
    const char* service;
    // The store is passed to every case, though only "bound store" uses it.
    std::function<void(MemoryStore&)> give;
    // Runs while the second engine is current and may act on it, as "queued events" does by
    // beginning a frame.
    std::function<bool()> fresh;
};

TEST(ServicesTest, NothingOneEngineWasGivenReachesTheNext) {
    const LeakCase cases[] = {
        {"screen size", [](MemoryStore&) { Screen::SetSize(100, 80); },
         [] { return Screen::width() == 540 && Screen::height() == 1170; }},
        {"safe area",
         [](MemoryStore&) {
             // Differs from the full 540 by 1170 screen expected of a new engine, so a leftover
             // area would show.
             Screen::SetSafeArea({0, 40, 540, 1000});
         },
         [] { return Screen::safeArea() == Rect(0, 0, 540, 1170); }},
        {"held pointer",
         [](MemoryStore&) {
             Input::Push(InputEvent::Pointer(InputEventType::PointerDown, {10, 20}));
             // Beginning the frame turns the queued press into held state; without it this case
             // would only repeat "queued events".
             Input::BeginFrame();
         },
         [] { return !Input::GetMouseButton(0) && Input::mousePosition() == Vector2(); }},
        {"queued events",
         [](MemoryStore&) { Input::Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape)); },
         [] {
             // An event left over from the first engine would be delivered here, so the frame has
             // to begin before the checks.
             Input::BeginFrame();
             return Input::FrameEvents().empty() && !Input::GetKey(KeyCode::Escape);
         }},
        {"world picker",
         [](MemoryStore&) {
             PointerDispatch::SetWorldPicker([](Vector2) -> GameObject* {
                 // The failure is raised inside the picker because its null result looks the same
                 // as having no picker at all.
                 ADD_FAILURE() << "the first engine's picker was asked";
                 return nullptr;
             });
         },
         [] {
             return PointerDispatch::ReceiverAt({5, 5}) == nullptr;
         }},
        {"bound store", [](MemoryStore& store) { Prefs::Bind(&store); }, [] { return !Prefs::Bound(); }},
        {"haptics backend",
         [](MemoryStore&) {
             Haptics::Use<ScreenCueHapticsBackend>();
             Haptics::Play(HapticPattern::HeavyImpact);
         },
         [] {
             // A null cast shows that the backend is of another type, without naming the default
             // one.
             return dynamic_cast<ScreenCueHapticsBackend*>(&Haptics::backend()) == nullptr &&
                    Haptics::TakePlayed().empty();
         }},
        {"ad network", [](MemoryStore&) { AdMediation::Use<KeyKeepingNetwork>(); },
         [] { return dynamic_cast<KeyKeepingNetwork*>(&AdMediation::network()) == nullptr; }},
        {"ad key", [](MemoryStore&) { AdMediation::SetSdkKey("first-engine-key"); },
         [] {
             // A new network is installed first, so the key it receives can only come from what
             // AdMediation still holds.
             auto& network = AdMediation::Use<KeyKeepingNetwork>();
             AdMediation::InitializeSdk();
             return network.key.empty();
         }},
        {"textures", [](MemoryStore&) { TextureRegistry::Default().Register(Image(4, 4)); },
         [] { return TextureRegistry::Default().Count() == 0; }},
        {"picture factory", [](MemoryStore&) { PictureFactory::Default().Coin(16); },
         [] { return PictureFactory::Default().cachedCount() == 0; }},
    };
    for (const LeakCase& c : cases) {
        SCOPED_TRACE(c.service);
        MemoryStore store;
        {
            // The inner scope ends this engine before the second is constructed, since two at once
            // are refused with std::logic_error.
            Engine first;
            c.give(store);
        }
        Engine second;
        EXPECT_TRUE(c.fresh());
    }
}

// A program binds its store and sizes its screen before it makes the engine; that engine
// takes them over, and they end with it.
TEST(ServicesTest, WhatIsGivenBeforeAnEngineExistsIsTheNextEnginesToKeep) {
    MemoryStore store;
    Prefs::Bind(&store);
    Screen::SetSize(300, 600);
    // Registered with no engine alive; the id must then be found inside the engine's scope and no
    // longer after it.
    TextureId staged = TextureRegistry::Default().Register(Image(2, 2));
    {
        Engine engine;
        EXPECT_EQ(&Prefs::Get(), &store);
        EXPECT_EQ(Screen::width(), 300);
        EXPECT_NE(TextureRegistry::Default().Find(staged), nullptr);
    }
    EXPECT_FALSE(Prefs::Bound());
    // The facades still answer after the engine has gone, and the width is back from 300 to 540.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(TextureRegistry::Default().Find(staged), nullptr);
}

TEST(ServicesTest, TheFacadesReachTheCurrentEnginesServices) {
    Engine engine;
    Platform::Services& services = engine.services();
    // Addresses are compared rather than values, so a facade that returned an equal copy would
    // fail.
    EXPECT_EQ(&Platform::Services::Current(), &services);
    EXPECT_EQ(&TextureRegistry::Default(), &services.textures);
    EXPECT_EQ(&Haptics::backend(), services.haptics.get());
    EXPECT_EQ(&AdMediation::network(), services.adNetwork.get());
    MemoryStore store;
    Prefs::Bind(&store);
    EXPECT_EQ(services.store, &store);
    Screen::SetSize(320, 200);
    // Written through the facade and read from the services object, which proves that both use the
    // same storage.
    EXPECT_EQ(services.screen.width, 320);
}

// A second engine is refused, and the refusal leaves the first one current with its services.
TEST(ServicesTest, ASecondEngineIsRefusedWithoutDisturbingTheFirst) {
    Engine engine;
    // A size other than the default makes the last check meaningful: had the refused engine put
    // new services in place, the width would read 540.
    Screen::SetSize(320, 200);
    // An object whose constructor throws never has its destructor run, so the refusal itself must
    // leave the current engine as it was.
    EXPECT_THROW(Engine{}, std::logic_error);
    EXPECT_EQ(&Engine::Current(), &engine);
    EXPECT_EQ(&Platform::Services::Current(), &engine.services());
    EXPECT_EQ(Screen::width(), 320);
}

}  // namespace
}  // namespace Pelotrix
