#include "content/Incubation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/CrashIncubators.h"
#include "incubation/Incubator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Content {
namespace {

using Incubator::IncubatorStates;

class IncubationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        engine->RegisterScene(2, BuildIncubation);
        engine->RegisterScene(3, [](Scene&) {});
        Debug::TakeLines();
    }
    void Open() {
        engine->LoadSceneNow(2);
        engine->RunFrame();
    }
    bool Active(const std::string& name) { return GameObject::Find(name) != nullptr; }
    Incubator::Incubator& Inc(int i) {
        return *GameObject::Find("Incubator" + std::to_string(i))->GetComponent<Incubator::Incubator>();
    }
    std::string TextOf(const std::string& name) { return GameObject::Find(name)->GetComponent<Text>()->text; }
    void Click(const std::string& name) { GameObject::Find(name)->GetComponent<Button>()->onClick.Invoke(); }

    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(IncubationSceneTest, TheLocationCarriesItsNamedObjects) {
    Open();
    for (const char* name :
         {"Incubator1", "Incubator2", "Incubator3", "Incubator4", "Incubator1Text", "Incubator2Text",
          "Incubator3Text", "Incubator4Text", "CoinsText", "SpeedUpButton"})
        EXPECT_TRUE(Active(name)) << name;
    // Closed popup and quiet notices at a first start.
    for (const char* name : {"FixPopup", "FixBuyButton", "FixRewardButton", "FixCloseButton",
                             "IncubatorError", "IncubatorsFull"})
        EXPECT_FALSE(Active(name)) << name;
    for (const char* name : {"FixPopup", "IncubatorError", "IncubatorsFull"})
        EXPECT_EQ(engine->scene().FindByPrefix(name).empty(), false) << name;
    EXPECT_EQ(TextOf("CoinsText"), "0");
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
}

TEST_F(IncubationSceneTest, AHandedOverEggCountsDownAndTapsShortenIt) {
    engine->LoadSceneNow(2);
    DNAMain::DataTransferManager::instance()->SaveEgg(std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One)));
    engine->RunFrame();
    engine->RunFor(2.1);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    EXPECT_EQ(TextOf("Incubator1Text"), "00:00:57");
    EXPECT_TRUE(Active("Incubator1Egg"));
    EXPECT_EQ(TextOf("Incubator1EggLabel"), "Common");
    Inc(1).OnPointerClick({});
    EXPECT_EQ(TextOf("Incubator1Text"), "00:00:47");
    EXPECT_FALSE(engine->scene().FindByPrefix("TimeLabel").empty());
}

TEST_F(IncubationSceneTest, ACrashShowsTheMarkerAndTheRepairPopupFixesForCoins) {
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{1500}));
    Open();
    EXPECT_EQ(TextOf("CoinsText"), "1500");
    CrashIncubators::Instance()->DestroyIncubator();
    EXPECT_TRUE(Active("IncubatorError"));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(TextOf("Incubator1Text"), "Broken");

    Inc(1).OnPointerClick({});
    ASSERT_TRUE(Active("FixPopup"));
    EXPECT_EQ(TextOf("FixCost"), "1000");
    EXPECT_TRUE(GameObject::Find("FixBuyButton")->GetComponent<Button>()->interactable);
    Click("FixBuyButton");
    EXPECT_FALSE(Active("FixPopup"));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(TextOf("CoinsText"), "500");
    EXPECT_EQ(Utils::DecodeStored<int32_t>(store.GetString("coins_"), "coins_"), 500);
    EXPECT_FALSE(Active("IncubatorError"));
}

TEST_F(IncubationSceneTest, FourEggsShowTheFullNotice) {
    Open();
    auto* saver = DataSaver::Instance();
    for (int i = 0; i < 4; ++i)
        saver->IncreaseAmountOfFilledIncubators();
    engine->RunFrame();
    EXPECT_TRUE(Active("IncubatorsFull"));
    saver->DecreaseAmountOfFilledIncubators();
    engine->RunFrame();
    EXPECT_FALSE(Active("IncubatorsFull"));
}

TEST_F(IncubationSceneTest, HatchingHandsTheMonsterToTheNursery) {
    store.SetString("Incubator2_egg",
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, DNAMain::Rare::Epic,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(0.0f));
    Open();
    ASSERT_EQ(Inc(2).State(), IncubatorStates::Ready);
    Inc(2).OnPointerClick({});
    engine->RunFrame();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 3);
    auto* handOver = DNAMain::DataTransferManager::instance();
    ASSERT_TRUE(handOver->HasSavedMonster());
    EXPECT_EQ(handOver->GetSavedMonster()->Type(), MobType::Owl);
}

}  // namespace
}  // namespace Pelotrix::Content
