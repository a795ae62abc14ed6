#include <gtest/gtest.h>

#include <memory>

#include "content/Scenes.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix::Content {
namespace {

// Twins in the nursery: the merge line says what to do, unless the first-run hint's band says
// it already; never both at once.
TEST(NurseryHintTest, TheMergeLineStepsAsideWhileTheFirstRunHintSaysTheSame) {
    Testing::FakeStore store;
    auto list = std::make_shared<DNAMain::MonsterList>();
    for (int i = 0; i < 2; ++i)
        list->Add(std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One));
    store.SetString("monsterSave", Utils::EncodeStored(list));
    Engine engine;
    RegisterScenes(engine);
    engine.LoadSceneNow(3);
    engine.RunFor(0.5);
    GameObject* band = engine.scene().FindActiveByName("MergeTutorial");
    GameObject* line = engine.scene().FindActiveByName("MergeText");
    ASSERT_NE(band, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
}  // namespace Pelotrix::Content
