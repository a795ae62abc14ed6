#include "shell/TutorialPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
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
            pointer->chooseTargets = [this] {
                for (GameObject* object : {preferSecond ? second : first, preferSecond ? first : second})
                    if (object->activeInHierarchy())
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
        return pointer->targets[0] ? pointer->targets[0]->name : "gone";
    }

    Engine engine;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    TutorialPointer* pointer = nullptr;
    bool preferSecond = false;
};

TEST_F(TutorialPointerTest, ChoosesAgainWhenItsTargetGoesOrWasNeverFound) {
    EXPECT_EQ(Target(), "First");
    preferSecond = true;
    EXPECT_EQ(Target(), "First") << "a live target is kept: the hand does not jump about";
    first->SetActive(false);
    EXPECT_EQ(Target(), "Second");
    second->SetActive(false);
    EXPECT_EQ(Target(), "") << "nothing to point at";
    first->SetActive(true);
    EXPECT_EQ(Target(), "First") << "found once it is there";
    Object::Destroy(first);
    engine.RunFrame();
    second->SetActive(true);
    EXPECT_EQ(Target(), "Second") << "a destroyed target is replaced";
}

}  // namespace
}  // namespace Pelotrix::UI
