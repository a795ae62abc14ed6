/*
 * Checks how eggs and monsters are handed from one screen to the next and survive a killed game. A
 * deposit lives in memory, where taking it empties the slot, and in the store, where it remains
 * until the receiver calls EggStored or MonsterStored. Restart replaces the engine over the same
 * store, so what the new manager finds has come from the store alone. Eggs replace one another,
 * while a monster still waiting is moved to the collection under "monsterSave" when the next
 * arrives. A judged egg is held separately until an egg is sent.
 */
#include "foundation/DataTransferManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix::DNAMain {
namespace {

// Matches a whole line, not a part of one, so the exact wording of the message is being tested.
bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DataTransferManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        hand = &GameObject::Create("DataTransferManager").AddComponent<DataTransferManager>();
    }
    // The game ends at once (killed) and starts again on the same store.
    void Restart() {
        // Destroys the old engine before building the new one. The old manager goes with it, so
        // hand dangles until it is assigned again below, as does any other pointer into the old
        // scene.
        engine.emplace();
        Prefs::Bind(&store);  // the same store for the next run
        hand = &GameObject::Create("DataTransferManager").AddComponent<DataTransferManager>();
    }

    // Outlives the engine because it is declared first, and is never replaced, which is what
    // carries data from one run to the next.
    Testing::FakeStore store;
    // Optional so that Restart can rebuild the engine in place; it is filled from the beginning.
    std::optional<Engine> engine{std::in_place};
    DataTransferManager* hand = nullptr;
};

EggPtr OwlEgg() {
    return std::make_shared<Egg>(EggType::OwlEgg, Rare::Rare,
                                 std::make_shared<Monster>(MobType::Owl, DNAType::Love, Stars::One));
}

// Compares by value, because an egg read back after a restart is a new object. Two missing eggs do
// not count as equal, so a lost egg cannot pass. The monsters must be both absent or both present
// before they are compared.
bool SameEgg(const EggPtr& a, const EggPtr& b) {
    return a && b && a->EggType() == b->EggType() && a->Rare() == b->Rare() &&
           (a->Monster() == nullptr) == (b->Monster() == nullptr) &&
           (a->Monster() == nullptr || *a->Monster() == *b->Monster());
}

// What a later run finds depends only on whether the receiver reported the deposit stored.
TEST_F(DataTransferManagerTest, ADepositOutlivesAKilledGameUntilItsReceiverStoredIt) {
    struct Case {
        const char* what;
        bool egg, monster;              // deposited
        bool taken;                     // taken in the same run
        bool eggStored, monsterStored;  // reported stored by the receiver
        bool eggAfter, monsterAfter;    // found by the next run
    };
    // In the fifth row both were taken, but only the egg was reported stored, so the next run
    // finds the monster and not the egg.
    const std::vector<Case> cases = {
        {"nothing deposited", false, false, false, false, false, false, false},
        {"an egg, killed before the incubators", true, false, false, false, false, true, false},
        {"a monster, killed before the nursery", false, true, false, false, false, false, true},
        {"both, taken but not stored", true, true, true, false, false, true, true},
        {"both, the egg stored", true, true, true, true, false, false, true},
        {"both stored", true, true, true, true, true, false, false},
    };
    auto monster = std::make_shared<Monster>(MobType::FireDragon, DNAType::Strength, Stars::Two);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.egg)
            hand->SaveEgg(OwlEgg());
        if (c.monster)
            hand->SaveMonster(monster);
        if (c.taken) {
            // The results are dropped on purpose: taking a deposit is not enough to clear it from
            // the store.
            hand->GetSavedEgg();
            hand->GetSavedMonster();
        }
        if (c.eggStored)
            hand->EggStored();
        if (c.monsterStored)
            hand->MonsterStored();
        Restart();
        // Asserted and not just expected, since the lines below dereference what the manager
        // returns.
        ASSERT_EQ(hand->HasSavedEgg(), c.eggAfter);
        ASSERT_EQ(hand->HasSavedMonster(), c.monsterAfter);
        if (c.eggAfter) {
            EXPECT_TRUE(SameEgg(hand->GetSavedEgg(), OwlEgg()));
        }
        if (c.monsterAfter) {
            EXPECT_EQ(*hand->GetSavedMonster(), *monster);
        }
        // All cases share one store, so both deposits are reported stored here to give the next
        // case an empty start.
        hand->EggStored();
        hand->MonsterStored();
    }
}

TEST_F(DataTransferManagerTest, AKeptMonsterIsForALaterRunOnly) {
    auto monster = std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::One);
    hand->KeepMonster(monster);
    // In the current run the kept monster is still on the open screen, so offering it as a deposit
    // as well would hand it out twice. The restart turns it into an ordinary deposit.
    EXPECT_FALSE(hand->HasSavedMonster());
    Restart();
    ASSERT_TRUE(hand->HasSavedMonster());
    EXPECT_EQ(*hand->GetSavedMonster(), *monster);
}

// The deposit holds one monster; a waiting one is never replaced by the next to hatch: it joins
// the stored collection instead (once), and the monster of the open egg screen stays waiting.
TEST_F(DataTransferManagerTest, AMonsterStillWaitingWhenTheNextHatchesJoinsTheCollection) {
    // Reads the collection straight from the store and copies the monsters out, so the checks do
    // not depend on the manager's own view. An absent key means an empty collection.
    auto collection = [this] {
        std::vector<Monster> monsters;
        if (!store.HasKey("monsterSave"))
            return monsters;
        auto list =
            Utils::DecodeStored<std::shared_ptr<MonsterList>>(store.GetString("monsterSave"), "monsterSave");
        for (const MonsterPtr& m : *list)
            monsters.push_back(*m);
        return monsters;
    };
    auto owl = std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::One);
    auto wolf = std::make_shared<Monster>(MobType::Wolf, DNAType::Love, Stars::One);

    // An egg screen kept the owl, and the game was killed before the nursery took it.
    hand->KeepMonster(owl);
    Restart();
    // The next egg screen opens on the wolf and sends it on.
    auto kept = std::make_shared<Monster>(*wolf);
    // The owl is the one waiting at this point, so keeping the wolf pushes the owl into the
    // collection.
    hand->KeepMonster(kept);
    EXPECT_EQ(collection(), std::vector<Monster>{*owl});
    // The very object that was kept is now sent, so it counts as one monster and not as a second
    // arrival.
    hand->SaveMonster(kept);
    EXPECT_EQ(collection(), std::vector<Monster>{*owl}) << "sending the kept monster delivers nothing more";
    EXPECT_EQ(*hand->GetSavedMonster(), *wolf);

    // Sent on but not taken (the player went elsewhere), then another hatched and sent.
    auto cactus = std::make_shared<Monster>(MobType::Cactus, DNAType::Atom, Stars::One);
    // The wolf was read above but never reported stored, so it still waits. Sending the owl moves
    // the wolf to the collection, and sending the cactus then moves the owl, giving owl, wolf,
    // owl.
    hand->SaveMonster(owl);
    hand->SaveMonster(cactus);
    EXPECT_EQ(collection(), (std::vector<Monster>{*owl, *wolf, *owl}));
    Restart();
    EXPECT_EQ(*hand->GetSavedMonster(), *cactus);
}

// The delivered monster counts as claimed, as if the nursery had taken it.
TEST_F(DataTransferManagerTest, AMonsterDeliveredToTheCollectionOpensTheLibraryAndItsCard) {
    store.SetInt("Owl_monster", 3);  // no star level reached
    store.SetInt("Wolf_monster", 3);
    GameObject::Create("DataSaver").AddComponent<DataSaver>();
    ASSERT_NE(DataSaver::Instance(), nullptr);
    auto owl = std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::One);
    // With nothing waiting before it, the owl is merely kept: no delivery takes place and the
    // library stays closed.
    hand->KeepMonster(owl);
    EXPECT_FALSE(DataSaver::Instance()->LibraryAvailable());
    EXPECT_FALSE(DataSaver::Instance()->CanBeUnlocked(MobType::Owl, Stars::One));

    // The wolf's arrival delivers the owl, and that delivery opens the library and the owl's card.
    // The wolf has only taken its place as the waiting monster.
    hand->KeepMonster(std::make_shared<Monster>(MobType::Wolf, DNAType::Love, Stars::One));
    EXPECT_TRUE(DataSaver::Instance()->LibraryAvailable());
    EXPECT_TRUE(DataSaver::Instance()->CanBeUnlocked(MobType::Owl, Stars::One));
    EXPECT_FALSE(DataSaver::Instance()->CanBeUnlocked(MobType::Wolf, Stars::One)) << "the wolf still waits";
}

TEST_F(DataTransferManagerTest, TheJudgedEggStaysUntilAnEggIsSent) {
    EXPECT_EQ(hand->JudgedEgg(), nullptr);
    EXPECT_FALSE(hand->IsJudgedEggUpgraded());
    // An egg may hold no monster, which is why SameEgg has to allow for null.
    auto common = std::make_shared<Egg>(EggType::WolfEgg, Rare::Common, nullptr);
    hand->HoldJudgedEgg(common, false);
    hand->HoldJudgedEgg(OwlEgg(), true);  // the upgrade replaces it
    Restart();
    EXPECT_TRUE(SameEgg(hand->JudgedEgg(), OwlEgg()));
    EXPECT_TRUE(hand->IsJudgedEggUpgraded());
    // A judged egg is not a deposit: the incubators must not find it until it has been sent.
    EXPECT_FALSE(hand->HasSavedEgg());

    // Sending an egg ends the judging in the store too, so after the next restart the egg is found
    // as a deposit and nowhere else.
    hand->SaveEgg(hand->JudgedEgg());
    Restart();
    EXPECT_EQ(hand->JudgedEgg(), nullptr);
    EXPECT_FALSE(hand->IsJudgedEggUpgraded());
    EXPECT_TRUE(SameEgg(hand->GetSavedEgg(), OwlEgg()));
}

TEST_F(DataTransferManagerTest, AnUnreadableDepositIsIgnoredWithALogLineAndLeftAsItIs) {
    for (const std::string& key : {DataTransferManager::SentEggKey, DataTransferManager::SentMonsterKey,
                                   DataTransferManager::JudgedEggKey}) {
        SCOPED_TRACE(key);
        store.SetString(key, "not a stream");
        // Clears older lines so that the count below covers the restart alone, in which the new
        // manager reads the store.
        Debug::TakeLines();
        Restart();
        EXPECT_FALSE(hand->HasSavedEgg());
        EXPECT_FALSE(hand->HasSavedMonster());
        EXPECT_EQ(hand->JudgedEgg(), nullptr);
        // The text is kept as it was, so reading a deposit that fails does not destroy it.
        EXPECT_EQ(store.GetString(key), "not a stream");
        std::vector<std::string> lines = Debug::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Ignoring an unreadable deposit under key \"" + key + "\""),
                  std::string::npos);
        // Leaves one bad key per round; otherwise the next round would log two lines.
        store.DeleteKey(key);
    }
}

TEST_F(DataTransferManagerTest, AnEggIsTakenOnce) {
    auto egg = std::make_shared<Egg>(EggType::OwlEgg, Rare::Rare,
                                     std::make_shared<Monster>(MobType::Owl, DNAType::Love, Stars::One));
    EXPECT_FALSE(hand->HasSavedEgg());
    hand->SaveEgg(egg);
    EXPECT_TRUE(Logged(Debug::TakeLines(), "Egg saved: OwlEgg"));
    EXPECT_TRUE(hand->HasSavedEgg());
    // Compares pointers: within one run the very object deposited comes back, not a copy read from
    // the store.
    EXPECT_EQ(hand->GetSavedEgg(), egg);
    EXPECT_FALSE(hand->HasSavedEgg());
    EXPECT_EQ(hand->GetSavedEgg(), nullptr);
}

TEST_F(DataTransferManagerTest, ASecondDepositReplacesTheFirst) {
    auto first = std::make_shared<Egg>(EggType::OwlEgg, Rare::Common, nullptr);
    auto second = std::make_shared<Egg>(EggType::WolfEgg, Rare::Epic, nullptr);
    hand->SaveEgg(first);
    hand->SaveEgg(second);
    // Eggs differ from monsters here: the first egg is dropped, not moved to a collection, and the
    // second take finds nothing behind it.
    EXPECT_EQ(hand->GetSavedEgg(), second);
    EXPECT_EQ(hand->GetSavedEgg(), nullptr);
}

TEST_F(DataTransferManagerTest, AMonsterTravelsApartFromTheEgg) {
    auto monster = std::make_shared<Monster>(MobType::FireDragon, DNAType::Strength, Stars::One);
    auto egg = std::make_shared<Egg>(EggType::BombEgg, Rare::Common, nullptr);
    hand->SaveEgg(egg);
    hand->SaveMonster(monster);
    EXPECT_TRUE(Logged(Debug::TakeLines(), "Monster saved: FireDragon DNA Type: Strength"));
    // Taking the monster leaves the egg where it was, as the two have separate slots.
    EXPECT_EQ(hand->GetSavedMonster(), monster);
    EXPECT_FALSE(hand->HasSavedMonster());
    EXPECT_EQ(hand->GetSavedMonster(), nullptr);
    EXPECT_EQ(hand->GetSavedEgg(), egg);
}

TEST_F(DataTransferManagerTest, TheDepositSurvivesASceneLoadAndADuplicateGoesAway) {
    auto monster = std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::Two);
    hand->SaveMonster(monster);
    // The new scene brings its own manager, as a scene that can also be opened directly would. The
    // one already holding the deposit must win; if the newcomer replaced it, the pointer
    // comparison at the end would fail.
    engine->RegisterScene(3, [](Scene& scene) {
        scene.CreateObject("DataTransferManager (nursery)").AddComponent<DataTransferManager>();
    });
    engine->RequestSceneLoad(3);
    // The load is only requested above, so frames have to run before the new scene exists and its
    // duplicate manager has been removed.
    engine->RunFrame();
    engine->RunFrame();
    ASSERT_EQ(DataTransferManager::instance(), hand);
    EXPECT_EQ(GameObject::Find("DataTransferManager (nursery)"), nullptr);
    EXPECT_EQ(hand->GetSavedMonster(), monster);
}

}  // namespace
}  // namespace Pelotrix::DNAMain
