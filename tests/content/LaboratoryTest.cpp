/*
 * Builds the loading screen and the laboratory in an engine that works over a fake store, then
 * checks what a player would find: visible objects, button prices, strands filling the chain and a
 * helix that fits the window. The fixture registers the scenes by number. Saved values and the
 * window size are set before a scene is loaded, and at least one frame runs before its objects are
 * examined.
 */
#include "content/Laboratory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/LoadingScreen.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNAChain.h"
#include "laboratory/Position.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content {
namespace {

class LaboratoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, BuildLoadingScreen);
        engine.RegisterScene(1, BuildLaboratory);
    }

    // Declared before the engine, so it is constructed first, destroyed last and outlives whatever
    // the engine tears down.
    Testing::FakeStore store;
    Engine engine;
};

TEST_F(LaboratoryTest, LoadingScreenOpensTheLaboratory) {
    engine.LoadSceneNow(0);
    engine.RunFrames(30);
    EXPECT_EQ(engine.scene().buildIndex(), 0);
    // The change of scene has to fall after the first 30 frames but within the next two seconds,
    // so a loading screen that is skipped or stuck fails.
    engine.RunFor(2);
    EXPECT_EQ(engine.scene().buildIndex(), 1);
}

TEST_F(LaboratoryTest, NamedObjectsAreThere) {
    engine.LoadSceneNow(1);
    engine.RunFrame();
    Scene& scene = engine.scene();
    for (const char* name : {"TapArea", "DNAButton_Atom", "DNAButton_Agility", "DNAButton_Strength",
                             "DNAButton_Love", "CoinsText", "LibraryPopupGo", "LibraryPopupClose"})
        EXPECT_NE(scene.FindActiveByName(name), nullptr) << name;
    // Notices start hidden.
    EXPECT_EQ(scene.FindActiveByName("IncubatorsFull"), nullptr);
    EXPECT_EQ(scene.FindActiveByName("IncubatorError"), nullptr);
    // The shop's shelf hides the pedestal behind it: nothing of the 3D scene shows through.
    GameObject* shelf = scene.FindActiveByName("DNAShelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->GetComponent<UiImage>()->color.a, 1.0f);
}

TEST_F(LaboratoryTest, EachButtonSellsTheKindItIsNamedAfterAndShowsItsPrice) {
    engine.LoadSceneNow(1);
    engine.RunFrame();
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
        std::string name = "DNAButton_" + ToString(type);
        GameObject* object = engine.scene().FindActiveByName(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<DNAButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, type);
        EXPECT_GT(button->cost, 0);
        EXPECT_EQ(object->GetComponentInChildren<Text>()->text, std::to_string(button->cost));
        EXPECT_FALSE(object->GetComponent<Button>()->interactable);  // a fresh install has no coins
    }
}

TEST_F(LaboratoryTest, BoughtStrandsFillTheChain) {
    // Stored before the load so that the scene opens with the coins in place; 500 has to cover
    // both purchases below.
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{500}));
    engine.LoadSceneNow(1);
    engine.RunFrame();
    auto* chain = engine.scene().FindObjectOfType<DNAChain>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->count, 5);
    auto* love = engine.scene().FindActiveByName("DNAButton_Love")->GetComponent<Button>();
    love->onClick.Invoke();
    love->onClick.Invoke();
    EXPECT_TRUE(chain->Positions()[0]->IsFilled());
    EXPECT_TRUE(chain->Positions()[1]->IsFilled());
    // Two clicks fill slots 0 and 1 and leave slot 2 empty, so one purchase fills one slot, from
    // the front.
    EXPECT_FALSE(chain->Positions()[2]->IsFilled());
}

// The helix at the window sizes players have, short and long: through a whole turn every
// strand's sphere stays between the chain-count plate and the DNA shelf, with a margin.
TEST_F(LaboratoryTest, TheChainFitsBetweenItsCountPlateAndTheShelfAtEveryWindowSize) {
    // The window size is static state that outlasts this test's engine, so it is kept here and put
    // back at the end.
    const Vector2 before = Screen::size();
    // completedChains is the value stored under chainCount, and strands is the number of slots
    // expected for it: 0 gives 10, 100 gives 86.
    struct Case {
        int completedChains;
        size_t strands;
    };
    for (Case chainCase : {Case{0, 10}, Case{100, 86}}) {
        for (Vector2 size :
             {Vector2{540, 1170}, Vector2{720, 1560}, Vector2{1080, 2340}, Vector2{750, 1334}}) {
            SCOPED_TRACE(std::to_string(chainCase.strands) + " strands at " +
                         std::to_string(static_cast<int>(size.x)) + "x" +
                         std::to_string(static_cast<int>(size.y)));
            Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            store.SetString("chainCount", Utils::EncodeBoxed(int32_t{chainCase.completedChains}));
            engine.LoadSceneNow(1);
            engine.RunFrame();
            Scene& scene = engine.scene();
            auto* chain = scene.FindObjectOfType<DNAChain>();
            ASSERT_NE(chain, nullptr);
            ASSERT_EQ(chain->Positions().size(), chainCase.strands);
            const Rect plate =
                scene.FindActiveByName("ChainCount")->GetComponent<RectTransform>()->ScreenRect();
            const Rect shelf =
                scene.FindActiveByName("DNAShelf")->GetComponent<RectTransform>()->ScreenRect();
            // One percent of the window height, for example 23.4 pixels at 1080x2340.
            const float margin = 0.01f * size.y;
            Camera* camera = Camera::main();
            ASSERT_NE(camera, nullptr);
            // Screen y grows downwards here: the plate's bottom is its YMax and the shelf's top
            // its YMin. The extremes therefore start at the opposite edges, so the first sphere
            // measured replaces them, and top only shrinks while bottom only grows.
            float top = size.y;
            float bottom = 0;
            for (int step = 0; step < 8; ++step) {
                for (const Ref<Position>& slot : chain->Positions()) {
                    const Transform& at = slot.Get()->transform();
                    // A strand is a sphere of 0.3 times the rung's size around its slot.
                    const float radius = 0.15f * at.lossyScale().y;
                    const Vector3 centre = at.position();
                    top = std::min(top, camera->WorldToScreenPoint(centre + Vector3(0, radius, 0)).y);
                    bottom = std::max(bottom, camera->WorldToScreenPoint(centre - Vector3(0, radius, 0)).y);
                }
                // Eight steps of 2.5 seconds make a full turn of 20 seconds. Positions are
                // measured before each step, at 0, 45 and so on up to 315 degrees, and the last
                // step only completes the turn.
                engine.RunFor(2.5f);  // an eighth of a turn
            }
            EXPECT_GE(top, plate.YMax() + margin) << "plate bottom " << plate.YMax();
            EXPECT_LE(bottom, shelf.YMin() - margin) << "shelf top " << shelf.YMin();
        }
    }
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

}  // namespace
}  // namespace Pelotrix::Content
