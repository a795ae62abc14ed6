#include "foundation/DataTransferManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix::DNAMain {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DataTransferManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        hand = &GameObject::Create("DataTransferManager").AddComponent<DataTransferManager>();
    }
    Engine engine;
    DataTransferManager* hand = nullptr;
};

TEST_F(DataTransferManagerTest, AnEggIsTakenOnce) {
    auto egg = std::make_shared<Egg>(EggType::OwlEgg, Rare::Rare,
                                     std::make_shared<Monster>(MobType::Owl, DNAType::Love, Stars::One));
    EXPECT_FALSE(hand->HasSavedEgg());
    hand->SaveEgg(egg);
    EXPECT_TRUE(Logged(Debug::TakeLines(), "Egg saved: OwlEgg"));
    EXPECT_TRUE(hand->HasSavedEgg());
    EXPECT_EQ(hand->GetSavedEgg(), egg);
    EXPECT_FALSE(hand->HasSavedEgg());
    EXPECT_EQ(hand->GetSavedEgg(), nullptr);
}

TEST_F(DataTransferManagerTest, ASecondDepositReplacesTheFirst) {
    auto first = std::make_shared<Egg>(EggType::OwlEgg, Rare::Common, nullptr);
    auto second = std::make_shared<Egg>(EggType::WolfEgg, Rare::Epic, nullptr);
    hand->SaveEgg(first);
    hand->SaveEgg(second);
    EXPECT_EQ(hand->GetSavedEgg(), second);
    EXPECT_EQ(hand->GetSavedEgg(), nullptr);
}

TEST_F(DataTransferManagerTest, AMonsterTravelsApartFromTheEgg) {
    auto monster = std::make_shared<Monster>(MobType::FireDragon, DNAType::Strength, Stars::One);
    auto egg = std::make_shared<Egg>(EggType::BombEgg, Rare::Common, nullptr);
    hand->SaveEgg(egg);
    hand->SaveMonster(monster);
    EXPECT_TRUE(Logged(Debug::TakeLines(), "Monster saved: FireDragon DNA Type: Strength"));
    EXPECT_EQ(hand->GetSavedMonster(), monster);
    EXPECT_FALSE(hand->HasSavedMonster());
    EXPECT_EQ(hand->GetSavedMonster(), nullptr);
    EXPECT_EQ(hand->GetSavedEgg(), egg);
}

TEST_F(DataTransferManagerTest, TheDepositSurvivesASceneLoadAndADuplicateGoesAway) {
    auto monster = std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::Two);
    hand->SaveMonster(monster);
    engine.RegisterScene(3, [](Scene& scene) {
        scene.CreateObject("DataTransferManager (nursery)").AddComponent<DataTransferManager>();
    });
    engine.RequestSceneLoad(3);
    engine.RunFrame();
    engine.RunFrame();
    ASSERT_EQ(DataTransferManager::instance(), hand);
    EXPECT_EQ(GameObject::Find("DataTransferManager (nursery)"), nullptr);
    EXPECT_EQ(hand->GetSavedMonster(), monster);
}

}  // namespace
}  // namespace Pelotrix::DNAMain
