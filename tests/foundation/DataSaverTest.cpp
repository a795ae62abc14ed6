/*
 * Exercises the registry that keeps star levels, five card slots and a few counters in the store,
 * and copies chosen cards into the level selection. A star level is an integer under the monster's
 * name; a slot holds text such as "Owl,Two", or "null" when empty. At start, missing keys receive
 * defaults and the counted cards are put back into the level tiles. Tests therefore seed the store
 * before StartSaver, then act through the registry and compare the store, the shared level tiles
 * and the raised events.
 */
#include "foundation/DataSaver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "mahjong/LevelFixtures.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

using DNAMain::Monster;

class DataSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // These five kinds are the authored tiles 0 to 4. Later tests recognise an untouched tile
        // by finding its authored kind still in place.
        env = Testing::MakeLevelEnv(
            {MobType::Armadil, MobType::Bizun, MobType::Owl, MobType::Wolf, MobType::Ghost});
    }

    // A registry as the first scene creates it, with every component started.
    DataSaver& StartSaver() {
        auto& saver = GameObject::Create("DataSaver").AddComponent<DataSaver>();
        // The selection is assigned after the component is added but before the frame, because
        // restoring cards at start needs it.
        saver.levelEnvSo = env;
        engine.RunFrame();
        return saver;
    }

    Testing::FakeStore store;
    Engine engine;
    std::shared_ptr<LevelEnvSO> env;
};

TEST_F(DataSaverTest, FreshInstallWritesEveryMonsterAsNoneAndEverySlotEmpty) {
    StartSaver();
    for (int i = 0; i < EnumCount<MobType>(); ++i) {
        std::string key = ToString(static_cast<MobType>(i)) + "_monster";
        ASSERT_EQ(store.TypeOf(key), StoreValueType::Int) << key;
        // 3 is the number of Stars::None. The fallback of -1 keeps a missing key from looking like
        // a stored level.
        EXPECT_EQ(store.GetInt(key, -1), 3) << key;
    }
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(store.GetString(std::to_string(index) + "_monsterCard"), "null");
    // Slots run from 0 to 4, so nothing may be written for a sixth.
    EXPECT_FALSE(store.HasKey("5_monsterCard"));
    EXPECT_TRUE(store.HasKey("amountOfChosedCards"));
    EXPECT_TRUE(store.HasKey("amountOfFilledIncubators"));
    EXPECT_TRUE(store.HasKey("libraryAvailable"));
    // No card restored: the selection keeps its authored kinds.
    EXPECT_EQ(env->levelTiles[0].Type, MobType::Armadil);
    EXPECT_EQ(env->levelTiles[4].Type, MobType::Ghost);
}

TEST_F(DataSaverTest, StartKeepsKeysThatAlreadyExist) {
    store.SetInt("Owl_monster", 1);
    store.SetString("2_monsterCard", "Wolf,Three");
    StartSaver();
    EXPECT_EQ(store.GetInt("Owl_monster"), 1);
    EXPECT_EQ(store.GetString("2_monsterCard"), "Wolf,Three");
}

TEST_F(DataSaverTest, SavedStarLevelOnlyRises) {
    DataSaver& saver = StartSaver();
    struct Step {
        Stars star;
        int stored;
    };
    // None -> One -> Three; a later Two or One leaves Three in place.
    const std::vector<Step> steps{{Stars::One, 0}, {Stars::Three, 2}, {Stars::Two, 2}, {Stars::One, 2}};
    for (const Step& step : steps) {
        saver.SaveUnlockedCard(Monster(MobType::Owl, DNAType::Love, step.star));
        EXPECT_EQ(store.GetInt("Owl_monster"), step.stored) << ToString(step.star);
    }
    // Saving an owl leaves the other monsters' levels as they were.
    EXPECT_EQ(store.GetInt("Wolf_monster"), 3);
}

TEST_F(DataSaverTest, CanBeUnlockedUpToTheSavedLevel) {
    DataSaver& saver = StartSaver();
    struct Case {
        int stored;
        Stars asked;
        bool unlocked;
    };
    // A stored level also unlocks the ones below it: 2 (Three) allows Two, while 1 (Two) does not
    // allow Three. The cases with 3 stand for None, which unlocks nothing although its number is
    // the largest.
    const std::vector<Case> cases{
        {0, Stars::One, true},   {0, Stars::Two, false},   {1, Stars::Two, true},  {2, Stars::Two, true},
        {2, Stars::Three, true}, {1, Stars::Three, false}, {3, Stars::One, false}, {3, Stars::Two, false},
    };
    for (const Case& c : cases) {
        store.SetInt("Owl_monster", c.stored);
        EXPECT_EQ(saver.CanBeUnlocked(MobType::Owl, c.asked), c.unlocked)
            << "stored " << c.stored << " asked " << ToString(c.asked);
    }
}

TEST_F(DataSaverTest, StoredLevelOutsideTheEnumerationFails) {
    DataSaver& saver = StartSaver();
    // Only 0 to 3 have a member, so these values throw instead of being turned into a level.
    for (int stored : {-1, 4, 17}) {
        store.SetInt("Owl_monster", stored);
        EXPECT_THROW(saver.GetMonsterStarsFromSaves(MobType::Owl), std::out_of_range) << stored;
    }
    store.DeleteKey("Owl_monster");
    // An absent key reads as One, whose number is 0, and not as None. The defaults written at
    // start are what keep a monster locked.
    EXPECT_EQ(saver.GetMonsterStarsFromSaves(MobType::Owl), Stars::One);
}

// Another kind of value is no absent level: it unlocks nothing, stays stored, is reported once.
TEST_F(DataSaverTest, StoredLevelOfAnotherKindReadsAsNone) {
    DataSaver& saver = StartSaver();
    store.SetString("Wolf_monster", "2");
    store.SetFloat("Owl_monster", 1.0f);
    (void)Debug::TakeLines();
    // Each key is read twice, four reads in total, yet the log below must hold just two lines, one
    // per key.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(saver.GetMonsterStarsFromSaves(MobType::Wolf), Stars::None);
        EXPECT_FALSE(saver.CanBeUnlocked(MobType::Owl, Stars::One));
    }
    std::vector<std::string> log = Debug::TakeLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"Wolf_monster\""), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("\"Owl_monster\""), std::string::npos) << log[1];
    // The odd values stay in the store as they were; reading them as None does not write None
    // back.
    EXPECT_EQ(store.GetString("Wolf_monster"), "2");
    EXPECT_EQ(store.GetFloat("Owl_monster"), 1.0f);
}

TEST_F(DataSaverTest, SavingACardWritesTheSlotSetsTheLevelAndAnnounces) {
    DataSaver& saver = StartSaver();
    int raised = 0;
    Subscription counting(DataSaver::OnCardAmountChanged, [&] { ++raised; });

    saver.SaveCard(MobType::Owl, Stars::Two, 3);

    EXPECT_EQ(store.GetString("3_monsterCard"), "Owl,Two");
    EXPECT_EQ(env->levelTiles[3].Type, MobType::Owl);
    EXPECT_EQ(env->levelTiles[3].mobTile, env->MobTile(MobType::Owl));
    // The tile takes the star's number as its level, so Two becomes 1.
    EXPECT_EQ(env->levelTiles[3].level, 1);
    EXPECT_EQ(saver.AmountOfChosedCards(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(saver.IsHaveSlotCard(3));
    // Both variables start with values that differ from the saved card, so the checks prove that
    // the call filled them in.
    MobType mob = MobType::Empty;
    Stars star = Stars::None;
    ASSERT_TRUE(saver.GetSavedCard(mob, star, 3));
    EXPECT_EQ(mob, MobType::Owl);
    EXPECT_EQ(star, Stars::Two);
}

TEST_F(DataSaverTest, RemovingACardEmptiesTheSlotButKeepsTheLevelTile) {
    DataSaver& saver = StartSaver();
    saver.SaveCard(MobType::Wolf, Stars::Three, 0);
    int raised = 0;
    // Subscribed after the card was saved, so only the event from the removal is counted.
    Subscription counting(DataSaver::OnCardAmountChanged, [&] { ++raised; });

    saver.RemoveSavedCard(Monster(MobType::Wolf, DNAType::Atom, Stars::Three), 0);

    EXPECT_EQ(store.GetString("0_monsterCard"), "null");
    EXPECT_FALSE(saver.IsHaveSlotCard(0));
    EXPECT_EQ(saver.AmountOfChosedCards(), 0);
    EXPECT_EQ(raised, 1);
    // Removal clears the slot and lowers the count but does not touch the selection: the tile
    // stays Wolf at level 2 and does not return to the authored Armadil.
    EXPECT_EQ(env->levelTiles[0].Type, MobType::Wolf);
    EXPECT_EQ(env->levelTiles[0].level, 2);
}

TEST_F(DataSaverTest, SavingACardWithoutStarsChangesNothing) {
    DataSaver& saver = StartSaver();
    int raised = 0;
    Subscription counting(DataSaver::OnCardAmountChanged, [&] { ++raised; });
    try {
        // The argument has to be rejected before the first write, because the slot, tile, count
        // and event are all expected to be unchanged afterwards.
        saver.SaveCard(MobType::Owl, Stars::None, 1);
        FAIL() << "expected an argument error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "star");
    }
    EXPECT_EQ(store.GetString("1_monsterCard"), "null");
    EXPECT_EQ(env->levelTiles[1].Type, MobType::Bizun);
    EXPECT_EQ(saver.AmountOfChosedCards(), 0);
    EXPECT_EQ(raised, 0);
}

TEST_F(DataSaverTest, SavingIntoASlotTheSelectionNoLongerHasStillCountsTheCard) {
    DataSaver& saver = StartSaver();
    // The board deal removed selection entries; slot 4 has no entry behind it now.
    env->levelTiles.resize(3);
    // Index 4 lies beyond the three remaining tiles, so the tile update must be skipped while the
    // slot and the count are still written.
    saver.SaveCard(MobType::Owl, Stars::One, 4);
    EXPECT_EQ(store.GetString("4_monsterCard"), "Owl,One");
    EXPECT_EQ(saver.AmountOfChosedCards(), 1);
}

TEST_F(DataSaverTest, SlotTextsThatHoldNoCard) {
    DataSaver& saver = StartSaver();
    struct Case {
        const char* text;
        bool hasCard;  // IsHaveSlotCard: anything but "null"
    };
    // The two checks differ on purpose: a slot has a card for IsHaveSlotCard as soon as its text
    // is not "null", while GetSavedCard needs exactly one known kind and one star level other than
    // None. Only a true result from GetSavedCard means there is a usable card.
    const std::vector<Case> cases{
        {"null", false},   {"", true},         {"Owl", true},      {"Owl,", true},          {",Two", true},
        {"owl,Two", true}, {"Owl,Four", true}, {"Owl,None", true}, {"Owl,Two,Three", true},
    };
    for (const Case& c : cases) {
        store.SetString("1_monsterCard", c.text);
        EXPECT_EQ(saver.IsHaveSlotCard(1), c.hasCard) << '"' << c.text << '"';
        // These values appear in none of the texts, so finding them afterwards shows that a failed
        // read leaves the caller's variables alone.
        MobType mob = MobType::Bomb;
        Stars star = Stars::Three;
        EXPECT_FALSE(saver.GetSavedCard(mob, star, 1)) << '"' << c.text << '"';
        EXPECT_EQ(mob, MobType::Bomb);
        EXPECT_EQ(star, Stars::Three);
    }
    // A missing slot key counts as empty, just like "null".
    store.DeleteKey("1_monsterCard");
    EXPECT_FALSE(saver.IsHaveSlotCard(1));
}

TEST_F(DataSaverTest, IncubatorCountAndCardCountDecideTheChecks) {
    DataSaver& saver = StartSaver();
    // The check stays false for counts 0 to 3 and turns true at 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(saver.AllIncubatorsFilled()) << i;
        saver.IncreaseAmountOfFilledIncubators();
    }
    EXPECT_TRUE(saver.AllIncubatorsFilled());
    EXPECT_EQ(store.GetString("amountOfFilledIncubators"), Utils::EncodeBoxed(4));
    saver.IncreaseAmountOfFilledIncubators();
    EXPECT_FALSE(saver.AllIncubatorsFilled());  // five: not "equal to four"
    saver.DecreaseAmountOfFilledIncubators();
    EXPECT_TRUE(saver.AllIncubatorsFilled());

    const MobType kinds[] = {MobType::Armadil, MobType::Bizun, MobType::Owl, MobType::Wolf, MobType::Ghost};
    // Each card goes into its own slot, and play is refused with 0 to 4 cards and allowed with the
    // fifth.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(saver.CanPlayMahjong()) << i;
        saver.SaveCard(kinds[i], Stars::One, i);
    }
    EXPECT_TRUE(saver.CanPlayMahjong());
}

TEST_F(DataSaverTest, ClaimingAMonsterOpensTheLibrary) {
    DataSaver& saver = StartSaver();
    int raised = 0;
    Subscription counting(DataSaver::OnMonsterAmountChanged, [&] { ++raised; });
    EXPECT_FALSE(saver.LibraryAvailable());
    saver.MonsterClaimed();
    // The second claim leaves the flag as it is but still raises the event, so listeners hear of
    // every claim.
    saver.MonsterClaimed();
    EXPECT_TRUE(saver.LibraryAvailable());
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(store.GetString("libraryAvailable"), Utils::EncodeBoxed(true));
}

TEST_F(DataSaverTest, RestartPutsTheChosenCardsBackIntoTheLevels) {
    const char* slots[] = {"Wolf,Three", "Owl,One", "Ghost,Two", "Armadil,Two", "Bizun,Three"};
    for (int i = 0; i < 5; ++i)
        store.SetString(std::to_string(i) + "_monsterCard", slots[i]);
    // The count is stored apart from the slots and has to be seeded as well, since it decides how
    // many slots are restored.
    store.SetString("amountOfChosedCards", Utils::EncodeBoxed(5));

    DataSaver& saver = StartSaver();

    const MobType kinds[] = {MobType::Wolf, MobType::Owl, MobType::Ghost, MobType::Armadil, MobType::Bizun};
    // Stars turn into levels by their number: "Wolf,Three" gives 2 and "Owl,One" gives 0. Each
    // slot names a different kind from the authored tile, so an unrestored tile would fail.
    const int levels[] = {2, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(env->levelTiles[i].Type, kinds[i]) << i;
        EXPECT_EQ(env->levelTiles[i].mobTile, env->MobTile(kinds[i])) << i;
        EXPECT_EQ(env->levelTiles[i].level, levels[i]) << i;
    }
    EXPECT_TRUE(saver.CanPlayMahjong());
}

TEST_F(DataSaverTest, RestartRestoresOnlyTheCountedSlotsAndSkipsUnreadableOnes) {
    store.SetString("0_monsterCard", "Wolf,Three");
    store.SetString("1_monsterCard", "garbage");
    store.SetString("2_monsterCard", "Owl,Two");
    store.SetString("3_monsterCard", "Ghost,One");  // beyond the count of chosen cards
    // A count of 3 means slots 0, 1 and 2. The unreadable slot 1 uses up one of them but does not
    // stop slot 2 from being restored.
    store.SetString("amountOfChosedCards", Utils::EncodeBoxed(3));

    StartSaver();

    EXPECT_EQ(env->levelTiles[0].Type, MobType::Wolf);
    EXPECT_EQ(env->levelTiles[1].Type, MobType::Bizun);  // unreadable: left as authored
    EXPECT_EQ(env->levelTiles[2].Type, MobType::Owl);
    EXPECT_EQ(env->levelTiles[2].level, 1);
    EXPECT_EQ(env->levelTiles[3].Type, MobType::Wolf);  // authored, not the uncounted slot
    EXPECT_EQ(store.GetString("1_monsterCard"), "garbage");
}

TEST_F(DataSaverTest, ASecondRegistryRemovesItselfAndLeavesTheStoreAlone) {
    DataSaver& first = StartSaver();
    // The deleted key is a probe: if the second registry filled in defaults at its start, it would
    // reappear.
    store.DeleteKey("Owl_monster");
    auto& second = GameObject::Create("DataSaver (2)").AddComponent<DataSaver>();
    second.levelEnvSo = env;
    // Two frames give the second registry time to start and its deferred removal time to finish.
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(DataSaver::Instance(), &first);
    EXPECT_EQ(GameObject::Find("DataSaver (2)"), nullptr);
    EXPECT_FALSE(store.HasKey("Owl_monster"));
    EXPECT_TRUE(first.gameObject().keepAcrossLoads());
}

TEST(DataSaverEnumTest, IndexAndValueConversions) {
    EXPECT_EQ(DataSaver::GetEnumIndex(Stars::One), 0);
    EXPECT_EQ(DataSaver::GetEnumIndex(Stars::None), 3);
    EXPECT_EQ(DataSaver::GetEnumIndex(MobType::NextEvolution), 24);
    // A value without a member gives -1 here, whereas the opposite conversion throws for an index
    // without a member.
    EXPECT_EQ(DataSaver::GetEnumIndex(static_cast<Stars>(9)), -1);
    EXPECT_EQ(DataSaver::GetEnumFromIndex<Stars>(2), Stars::Three);
    EXPECT_EQ(DataSaver::GetEnumFromIndex<MobType>(5), MobType::Owl);
    // The valid indexes for Stars are 0 to 3, so -1 and 4 are the nearest ones outside on either
    // side. The message is compared word for word, so changing its text breaks this test.
    for (int index : {-1, 4, 100}) {
        try {
            DataSaver::GetEnumFromIndex<Stars>(index);
            FAIL() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Index is out of range");
        }
    }
}

}  // namespace
}  // namespace Pelotrix
