/*
 * Runs a TutorialPointer through real engine frames and checks which object it points at while its
 * two candidates are switched on, switched off or destroyed. The chooser offers the preferred
 * object first and falls back to the other. The test changes the preference or an object's state,
 * then reads the outcome through Target(), which runs a frame first so that the pointer can react.
 */
#include "shell/TutorialPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix::UI {
namespace {

// A shown overlay whose targets are chosen: the first of two objects that is active.
class TutorialPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, [this](Scene& scene) {
            first = &scene.CreateObject("First");
            first->AddComponent<RectTransform>();
            second = &scene.CreateObject("Second");
            second->AddComponent<RectTransform>();
            GameObject& overlay = scene.CreateObject("Overlay");
            overlay.AddComponent<RectTransform>();
            pointer = &overlay.AddComponent<TutorialPointer>();
            // The callback captures the fixture, so preferSecond and both refs are read when the
            // pointer chooses, not when the scene is built.
            pointer->chooseTargets = [this] {
                Ref<GameObject> order[] = {preferSecond ? second : first, preferSecond ? first : second};
                for (const Ref<GameObject>& ref : order)
                    if (GameObject* object = ref.Get(); object != nullptr && object->activeInHierarchy())
                        return std::vector<GameObject*>{object};
                return std::vector<GameObject*>{};
            };
        });
        engine.LoadSceneNow(0);
        engine.RunFrame();
    }
    std::string Target() {
        engine.RunFrame();
        if (pointer->targets.empty())
            return "";
        // A null entry reads as "gone", which keeps a dead target still in the list apart from an
        // empty list.
        return pointer->targets[0] ? pointer->targets[0]->name : "gone";
    }

    Engine engine;
    Ref<GameObject> first;
    Ref<GameObject> second;
    TutorialPointer* pointer = nullptr;
    bool preferSecond = false;
};

TEST_F(TutorialPointerTest, ChoosesAgainWhenItsTargetGoesOrWasNeverFound) {
    EXPECT_EQ(Target(), "First");
    preferSecond = true;
    EXPECT_EQ(Target(), "First") << "a live target is kept for a while: the hand does not jump about";
    engine.RunFor(pointer->rechooseSeconds);
    EXPECT_EQ(Target(), "Second") << "then the choice is made again";
    preferSecond = false;
    // Gives the pointer time to return to First, so that switching First off takes away the
    // current target.
    engine.RunFor(pointer->rechooseSeconds);
    first->SetActive(false);
    EXPECT_EQ(Target(), "Second");
    second->SetActive(false);
    EXPECT_EQ(Target(), "") << "nothing to point at";
    first->SetActive(true);
    EXPECT_EQ(Target(), "First") << "found once it is there";
    // Second is still inactive here, so the next frame has no candidate at all.
    Object::Destroy(first.Get());
    engine.RunFrame();
    second->SetActive(true);
    EXPECT_EQ(Target(), "Second") << "a destroyed target is replaced";
}

}  // namespace
}  // namespace Pelotrix::UI
