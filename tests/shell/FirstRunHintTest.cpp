/*
 * Checks which object the first-run hint points at as candidates, overlays and saved progress
 * change. FirstRunHint takes a list of candidates, shows the TutorialPointer overlay with the
 * first one that can be tapped, and hides it when there is none, when a stage overlay is up, or
 * once "mahjongTutor" is saved as true. The tests change one condition at a time and read the
 * result through Shown, which runs a frame first so that the hint can react.
 */
#include "shell/FirstRunHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/TutorialPointer.h"

namespace Pelotrix::UI {
namespace {

// One scene: a hidden hint overlay, a stage overlay, and three candidates in order: a button,
// a plain object and a second button.
class FirstRunHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, [this](Scene& scene) {
            // The return type is spelled out as a reference; without it the lambda would return
            // the object by value.
            auto make = [&](const char* name) -> GameObject& {
                GameObject& object = scene.CreateObject(name);
                object.AddComponent<RectTransform>();
                return object;
            };
            GameObject& overlay = make("FirstRunHint");
            // Both overlays start inactive, so the pointer becomes visible through the hint's own
            // decision.
            overlay.SetActive(false);
            pointer = &overlay.AddComponent<TutorialPointer>();
            stage = &make("TapTutorial");
            stage->SetActive(false);
            shop = &make("Shop");
            shop->AddComponent<Button>();
            area = &make("TapArea");
            back = &make("Back");
            back->AddComponent<Button>();
            hint = &make("Holder").AddComponent<FirstRunHint>();
            hint->pointer = pointer;
            hint->stageOverlays = {stage};
            // The order of this list is the order of preference. The function captures the
            // fixture, so it reads the three pointers when it is called.
            hint->candidates = [this] { return std::vector<GameObject*>{shop, area, back}; };
        });
        engine.LoadSceneNow(0);
        engine.RunFrame();
    }
    // The name of the object the overlay's hand points at, or "" with the overlay hidden.
    std::string Shown() {
        engine.RunFrame();
        if (!pointer->gameObject().activeSelf())
            return "";
        // A "?" means that the overlay is up without exactly one valid target, which matches no
        // expected name and so fails the test.
        return pointer->targets.size() == 1 && pointer->targets[0] ? pointer->targets[0]->name : "?";
    }

    Testing::FakeStore store;
    Engine engine;
    TutorialPointer* pointer = nullptr;
    GameObject* stage = nullptr;
    GameObject* shop = nullptr;
    GameObject* area = nullptr;
    GameObject* back = nullptr;
    FirstRunHint* hint = nullptr;
};

TEST_F(FirstRunHintTest, PointsAtTheFirstCandidateThatCanTakeATap) {
    EXPECT_EQ(Shown(), "Shop");
    shop->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Shown(), "TapArea") << "a button that cannot be pressed is passed over";
    // TapArea has no Button, so being active is enough for it to qualify; inactivity is what rules
    // it out here.
    area->SetActive(false);
    EXPECT_EQ(Shown(), "Back") << "so is an object off screen";
    back->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Shown(), "") << "nothing to tap: the overlay goes";
    // Hiding the overlay for lack of targets is not final: the hint comes back, and at the
    // earliest candidate again.
    shop->GetComponent<Button>()->interactable = true;
    EXPECT_EQ(Shown(), "Shop");
}

TEST_F(FirstRunHintTest, WaitsWhileAStageShowsAndEndsForGoodWithTheFirstMahjongTap) {
    // The stage overlay wins even though Shop could take a tap.
    stage->SetActive(true);
    EXPECT_EQ(Shown(), "");
    stage->SetActive(false);
    EXPECT_EQ(Shown(), "Shop");
    // The value is saved while the scene runs, and the hint must notice it within the next frame
    // without a reload.
    store.SetString("mahjongTutor", Utils::EncodeBoxed(true));
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace Pelotrix::UI
