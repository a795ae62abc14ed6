#include "content/TutorialOverlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Incubation.h"
#include "content/Laboratory.h"
#include "content/Library.h"
#include "content/Placeholders.h"
#include "foundation/Counter.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/TapIncome.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix::Content {
namespace {

// Checked in full against each location, so an overlay in the wrong place fails as surely as a
// missing one.
const std::vector<std::string> kAllOverlays{"TapTutorial",   "DNABuyTutorial",  "IncubatorTutorial",
                                            "MergeTutorial", "LibraryTutorial", "MahjongTutorial"};

class TutorialOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wraps a scene builder: the location's own objects are built first and the overlays
        // follow, so the objects the hints point at are already there. Both arguments are captured
        // by copy because the returned function outlives this call.
        auto with = [](auto build, Location location) {
            return [build, location](Scene& scene) {
                build(scene);
                AddTutorialOverlays(scene, location);
            };
        };
        engine.RegisterScene(1, with(BuildLaboratory, Location::Laboratory));
        engine.RegisterScene(2, with(BuildIncubation, Location::Incubator));
        engine.RegisterScene(
            3, with([](Scene& s) { BuildPlaceholderLocation(s, Location::Nurseling); }, Location::Nurseling));
        engine.RegisterScene(
            4, with([](Scene& s) { BuildPlaceholderLocation(s, Location::Mahjong); }, Location::Mahjong));
        engine.RegisterScene(5, with(BuildLibrary, Location::Library));
    }
    // The extra frame lets the new scene's objects update once before a test looks at them.
    void Open(int index) {
        engine.LoadSceneNow(index);
        engine.RunFrame();
    }
    GameObject* Named(const std::string& name) { return engine.scene().FindActiveByName(name); }
    // Finds active objects only, so an overlay that exists but is switched off counts as not
    // shown.
    bool Shown(const std::string& name) { return Named(name) != nullptr; }

    // The hand's fingertip must touch the target near its lower right corner (at most one
    // tap's depth below), so the hand hangs beside the target's middle and leaves it in sight;
    // on an area as large as the screen it taps in the middle. Where hanging down would cover
    // the navigation bar, it points down at the upper right corner instead, from above.
    void ExpectHandOn(const std::string& overlay, const std::string& target) {
        SCOPED_TRACE(overlay + " on " + target);
        GameObject* hand = Named(overlay + "Hand");
        GameObject* aim = Named(target);
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(aim, nullptr);
        auto* handRect = hand->GetComponent<RectTransform>();
        Rect box = handRect->ScreenRect();
        bool down = handRect->pivot.y == 1.0f;
        Vector2 tip{box.x + box.width * handRect->pivot.x, down ? box.YMax() : box.y};
        // Pointing at a button of the bar, only the fingertip reaches into it.
        if (GameObject* bar = Named("NavigationBar")) {
            Rect barBox = bar->GetComponent<RectTransform>()->ScreenRect();
            if (aim->transform().IsChildOf(bar->transform())) {
                EXPECT_TRUE(down) << "the hand hangs over the bar below " << target;
            } else {
                EXPECT_FALSE(box.Overlaps(barBox)) << "the hand covers the navigation bar";
            }
        }
        Rect aimBox = aim->GetComponent<RectTransform>()->ScreenRect();
        Vector2 centre = aimBox.Center();
        float scale = box.height / handRect->sizeDelta.y;
        if (aimBox.width * aimBox.height >= 0.4f * Screen::size().x * Screen::size().y) {
            // Tap anywhere: the hand stays in the middle of the screen.
            EXPECT_NEAR(tip.x, centre.x, 2.0f);
            EXPECT_GE(tip.y, centre.y - 2.0f);
            EXPECT_LE(tip.y, centre.y + 30 * scale);
            return;
        }
        EXPECT_GT(tip.x, centre.x + aimBox.width * 0.3f);
        EXPECT_LE(tip.x, aimBox.XMax());
        if (down) {
            EXPECT_LT(tip.y, centre.y - aimBox.height * 0.3f);
            EXPECT_GE(tip.y, aimBox.YMin() - 30 * scale);
        } else {
            EXPECT_GT(tip.y, centre.y + aimBox.height * 0.3f);
            EXPECT_LE(tip.y, aimBox.YMax() + 30 * scale);
        }
        EXPECT_FALSE(box.Contains(centre)) << "the hand covers the middle of " << target;
    }

    // Declared before the engine, so it is constructed first and destroyed last.
    Testing::FakeStore store;
    Engine engine;
};

TEST_F(TutorialOverlaysTest, EachLocationCarriesTheOverlaysOfTheEventsThatOccurThere) {
    struct Case {
        int index;
        std::vector<std::string> overlays;
    };
    const Case cases[] = {
        {1, {"TapTutorial", "DNABuyTutorial"}},     {2, {"DNABuyTutorial", "IncubatorTutorial"}},
        {3, {"DNABuyTutorial", "MergeTutorial"}},   {4, {"DNABuyTutorial", "MahjongTutorial"}},
        {5, {"DNABuyTutorial", "LibraryTutorial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Open(c.index);
        // Compares both ways: in scene 1 "TapTutorial" must be found, while "MergeTutorial" must
        // give an empty result.
        for (const std::string& name : kAllOverlays) {
            bool wanted = std::find(c.overlays.begin(), c.overlays.end(), name) != c.overlays.end();
            EXPECT_EQ(engine.scene().FindByPrefix(name).empty(), !wanted) << name;
        }
        // Hints guide; they never take a tap meant for the screen below.
        for (GameObject* object : engine.scene().FindByPrefix("Tutorial"))
            for (auto* graphic : object->GetComponentsInChildren<Graphic>(true))
                EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject().name;
    }
}

TEST_F(TutorialOverlaysTest, TheLaboratoryPointsAtTheTapAreaThenAtTheDnaShop) {
    Open(1);
    ASSERT_TRUE(Shown("TapTutorial"));
    EXPECT_FALSE(Shown("DNABuyTutorial"));
    engine.RunFrames(5);
    ExpectHandOn("TapTutorial", "TapArea");

    // Raises the static tap event directly, so no touch on the tap area has to be simulated.
    TapIncome::OnTapMaded.Raise();
    engine.RunFrame();
    EXPECT_FALSE(Shown("TapTutorial"));

    DNAMain::Counter::instance->Add(26);
    engine.RunFrames(3);
    ASSERT_TRUE(Shown("DNABuyTutorial"));
    // 26 coins do not pay for an Atom strand (40): the hand shows a strand they do pay for.
    ExpectHandOn("DNABuyTutorial", "DNAButton_Agility");
}

TEST_F(TutorialOverlaysTest, ElsewhereTheDnaHintPointsBackToTheLaboratory) {
    // Both values go into the store before Open, so the scene finds them as saved state while it
    // loads.
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{300}));
    store.SetString("tapTutor", Utils::EncodeBoxed(true));
    for (int index : {3, 4}) {  // the locations with a coin display besides the laboratory
        SCOPED_TRACE(index);
        Open(index);
        engine.RunFrames(3);
        ASSERT_TRUE(Shown("DNABuyTutorial"));
        ExpectHandOn("DNABuyTutorial", "LaboratoryButton");
    }
}

TEST_F(TutorialOverlaysTest, ARestoredEggInTheIncubatorShowsItsHintOverThatIncubator) {
    store.SetString("Incubator2_egg",
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
    // Egg and timer share the "Incubator2" prefix, which is also the name of the object the hand
    // must point at.
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(600.0f));
    Open(2);
    engine.RunFrames(3);
    ASSERT_TRUE(Shown("IncubatorTutorial"));
    ExpectHandOn("IncubatorTutorial", "Incubator2");
}

}  // namespace
}  // namespace Pelotrix::Content
