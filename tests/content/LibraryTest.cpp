/*
 * Opens the card library over a fake store and follows a card from its saved unlock value, through
 * taps on the card and its slot, to the saved selection and the shared level tiles. A separate
 * test without the fixture runs two engines in turn to check that card pictures are drawn anew for
 * the second. Unlock values have to be stored before the scene is loaded.
 */
#include "content/Library.h"

#include <gtest/gtest.h>

#include "content/Services.h"

#include <string>

#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "nursery/CardObject.h"
#include "nursery/CardSlot.h"
#include "platform/core/Engine.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"

namespace Pelotrix::Content {
namespace {

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(5, [](Scene& scene) {
            AddPersistentServices(scene);
            BuildLibrary(scene);
        });
    }
    void TearDown() override {
        // Leaving for the empty scene drops the library, and the loop then destroys the root
        // objects still present, such as services that persist across loads. This happens while
        // the engine and the store are still alive.
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }

    GameObject* Named(const std::string& name) { return engine.scene().FindActiveByName(name); }

    // A tap where the player sees the object: the element that receives it must be the object.
    void Tap(const std::string& name) {
        GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        auto point = PointerDispatch::ScreenPoint(*object);
        ASSERT_TRUE(point.has_value()) << name;
        ASSERT_EQ(PointerDispatch::ReceiverAt(*point), object) << name << " is covered or off screen";
        object->GetComponent<Button>()->OnPointerClick(PointerEventData{});
    }

    Testing::FakeStore store;
    Engine engine;
};

TEST_F(LibraryTest, EveryCardViewAndSlotCarriesItsScriptedName) {
    engine.LoadSceneNow(5);
    engine.RunFrame();
    // Kinds 1 to 23 with three star levels give 69 views, with names such as Card_WolfTwo.
    for (int kind = 1; kind <= 23; ++kind) {
        for (Stars star : {Stars::One, Stars::Two, Stars::Three}) {
            std::string name = "Card_" + ToString(static_cast<MobType>(kind)) + ToString(star);
            GameObject* view = Named(name);
            ASSERT_NE(view, nullptr) << name;
            ASSERT_NE(view->GetComponent<CardObject>(), nullptr);
            EXPECT_FALSE(view->GetComponent<Button>()->interactable) << name;
        }
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = Named("CardSlot" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetComponent<CardSlot>()->cardSlotIndex, i);
        EXPECT_NE(slot->GetComponent<CardSlot>()->levelEnvSO, nullptr);
    }
    // The test itself stores nothing, so the 3 comes from opening the library; -1 would mean no
    // value was saved.
    EXPECT_EQ(store.GetInt("Owl_monster", -1), 3);
}

TEST_F(LibraryTest, AnUnlockedCardIsOnScreenAndFillsTheFirstSlot) {
    store.SetInt("Wolf_monster", 1);
    engine.LoadSceneNow(5);
    engine.RunFrames(2);

    Tap("Card_WolfTwo");
    engine.RunFrames(40);

    EXPECT_EQ(store.GetString("0_monsterCard"), "Wolf,Two");
    EXPECT_TRUE(Utils::DecodeStored<bool>(store.GetString("WolfTwo_cardChosed"), "WolfTwo_cardChosed"));
    // The mark is looked up on the One view although Two was tapped. Going through the transform
    // and activeSelf reads the mark's own state, shown or hidden.
    EXPECT_TRUE(Named("Card_WolfOne")->transform().Find("Chosen")->gameObject().activeSelf());
    // A locked card of the same row stays locked.
    EXPECT_TRUE(Named("Card_WolfThree")->transform().Find("Locked")->gameObject().activeSelf());
    auto& levels = DataSaver::Instance()->levelEnvSo->LevelTiles();
    EXPECT_EQ(levels[0].Type, MobType::Wolf);
    EXPECT_EQ(levels[0].level, 1);

    Tap("CardSlot0");
    // Tapping the filled slot empties it, which is saved as the text null under the same key.
    EXPECT_EQ(store.GetString("0_monsterCard"), "null");
    EXPECT_FALSE(Named("Card_WolfOne")->transform().Find("Chosen")->gameObject().activeSelf());
}

// The catalogue's pictures belong to the engine that drew them: the next engine, whose registry
// may have given the same ids to other pictures, gets its own.
TEST(LibraryPicturesTest, EachEngineGetsItsOwnCardPictures) {
    // EXPECT is used because ASSERT cannot return from a lambda that yields a value; an empty
    // catalogue gives kNoTexture.
    auto portraitOfFirstCard = [] {
        const std::vector<CardSOPtr>& cards = CardCatalogue();
        EXPECT_FALSE(cards.empty());
        return cards.empty() ? kNoTexture : cards.front()->OneStar->MonsterSprite.texture;
    };
    TextureId old = kNoTexture;
    Image drawn;
    {
        Engine engine;
        old = portraitOfFirstCard();
        ASSERT_NE(TextureRegistry::Default().Find(old), nullptr);
        drawn = TextureRegistry::Default().Find(old)->image;
    }
    Engine engine;
    // Registers one blank 2x2 picture for each number up to the old id, seven for an id of 7,
    // before the catalogue is asked again. An id kept from the first engine would then lead to a
    // blank, and the pixel comparison would fail.
    for (TextureId id = 1; id <= old; ++id)
        TextureRegistry::Default().Register(Image(2, 2));
    const TextureRegistry::Entry* entry = TextureRegistry::Default().Find(portraitOfFirstCard());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->image.Pixels(), drawn.Pixels());
}

}  // namespace
}  // namespace Pelotrix::Content
