/*
 * Checks how MonsterCollectionSO picks a monster's model, and the model of its next star level,
 * from a list of entries by kind. The fixture fills a small catalogue with a duplicate kind and a
 * short entry, and the tests compare the returned pointers with the addresses of the models inside
 * it. They separate three outcomes: null when there is nothing to return,
 * ArgumentOutOfRangeException for a star of None, and std::out_of_range when an entry lacks the
 * level.
 */
#include "nursery/MonsterCollectionSO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/Exceptions.h"
#include "platform/core/Scene.h"

namespace Pelotrix {
namespace {

Template Model() {
    return [](Scene& scene) -> GameObject& { return scene.CreateObject("model"); };
}

// Models go in from the lowest star up, because the position in Mob decides the level. Passing
// fewer than three leaves out the highest levels.
MonsterCollection Entry(MobType type, int models = 3) {
    MonsterCollection entry;
    entry.Type = type;
    for (int i = 0; i < models; ++i)
        entry.Mob.push_back(Model());
    return entry;
}

class MonsterCollectionSOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The positions matter to the tests: 0 is Wolf, 1 and 2 are both Owl, and 3 is Bomb with a
        // one-star model only.
        catalogue.Collections = {Entry(MobType::Wolf), Entry(MobType::Owl), Entry(MobType::Owl),
                                 Entry(MobType::Bomb, 1)};
    }
    // Gives the address inside the catalogue, since templates are told apart here by identity. The
    // address holds as long as the vectors are not changed. Within the fixture and its tests this
    // name hides the free function Model above.
    const Template* Model(size_t entry, size_t index) const {
        return &catalogue.Collections[entry].Mob[index];
    }
    MonsterCollectionSO catalogue;
};

TEST_F(MonsterCollectionSOTest, ModelsByKindAndStarsFromTheFirstEntry) {
    struct Case {
        MobType type;
        Stars star;
        const Template* current;
        const Template* next;
    };
    // The Owl rows expect entry 1, so a result from the duplicate at 2 would fail. Three stars has
    // no next level and gives null, as does Ghost, which has no entry at all.
    const std::vector<Case> cases{
        {MobType::Owl, Stars::One, Model(1, 0), Model(1, 1)},
        {MobType::Owl, Stars::Two, Model(1, 1), Model(1, 2)},
        {MobType::Owl, Stars::Three, Model(1, 2), nullptr},
        {MobType::Wolf, Stars::Two, Model(0, 1), Model(0, 2)},
        {MobType::Ghost, Stars::One, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.MonsterPrefab(c.type, c.star), c.current) << ToString(c.type) << ToString(c.star);
        EXPECT_EQ(catalogue.GetNextEvoMonster(c.type, c.star), c.next)
            << ToString(c.type) << ToString(c.star);
    }
}

TEST_F(MonsterCollectionSOTest, StarsNoneIsRefusedNamingStar) {
    // Ghost has no entry and would otherwise give null, so its turn shows that the star is refused
    // whether or not the kind is known.
    for (MobType type : {MobType::Owl, MobType::Ghost}) {
        try {
            catalogue.MonsterPrefab(type, Stars::None);
            // Ends the test if the call returns without throwing; otherwise the missing error
            // would pass unnoticed.
            FAIL();
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "star");
        }
        EXPECT_THROW(catalogue.GetNextEvoMonster(type, Stars::None), ArgumentOutOfRangeException);
    }
}

TEST_F(MonsterCollectionSOTest, AnEntryMissingALevelFailsForThatLevelOnly) {
    EXPECT_EQ(catalogue.MonsterPrefab(MobType::Bomb, Stars::One), Model(3, 0));
    EXPECT_THROW(catalogue.MonsterPrefab(MobType::Bomb, Stars::Two), std::out_of_range);
    // One star itself exists, but the next level is looked up at index 1 of a list with one model,
    // so the call throws. That differs from three stars, where null means that no higher level
    // exists.
    EXPECT_THROW(catalogue.GetNextEvoMonster(MobType::Bomb, Stars::One), std::out_of_range);
}

}  // namespace
}  // namespace Pelotrix
