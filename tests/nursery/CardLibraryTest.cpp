/*
 * Checks the card library end to end: which cards are unlocked, how rows are ordered and drawn,
 * and how a pressed card gets into a slot. Most tests write recorded star levels or flags to the
 * store, then Build the library, which reads them, then Press cards and compare the slots, the
 * rows and the stored keys. The store must be prepared before Build, because the locks are decided
 * there. A choice is saved under the card's own flag, from which reopening fills the slots again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "foundation/Exceptions.h"

namespace Pelotrix {
namespace {

using Testing::LibraryFixture;

// In rising order, so that an index from 0 to 2 can also pick the matching entry of an expected
// list.
constexpr Stars kLevels[] = {Stars::One, Stars::Two, Stars::Three};

class CardLibraryTest : public LibraryFixture {};

TEST_F(CardLibraryTest, FreshGameLocksEveryCardAndIgnoresTaps) {
    Build({MobType::Owl, MobType::Cactus});
    for (MobType kind : {MobType::Owl, MobType::Cactus}) {
        for (Stars star : kLevels) {
            SCOPED_TRACE(ToString(kind) + ToString(star));
            CardObject* view = View(kind, star);
            EXPECT_TRUE(view->lockingObject->activeSelf());
            EXPECT_FALSE(view->GetComponent<Button>()->interactable);
            EXPECT_FALSE(Flag(CardObject::UnlockedKey(*view->card())));
            // Pressing a locked card must have no effect at all: it is not picked, the slots stay
            // empty and no haptic plays.
            Press(kind, star);
            EXPECT_FALSE(view->IsPicked());
        }
    }
    EXPECT_TRUE(controller->HaveEmptySlot());
    EXPECT_EQ(controller->EmptySlot(), slots[0]);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
    // The registry wrote its keys before any view asked: no card counted as one-star owned.
    EXPECT_EQ(store.GetInt("Owl_monster", -1), 3);
}

// A recorded level opens its own card and those below it. Owl recorded at Two gives One and Two
// unlocked and Three locked.
TEST_F(CardLibraryTest, UnlocksCardsUpToTheRecordedStarLevel) {
    struct Case {
        MobType kind;
        Stars recorded;
        std::vector<bool> unlocked;  // One, Two, Three
    };
    const std::vector<Case> cases{
        {MobType::Armadil, Stars::None, {false, false, false}},
        {MobType::Bizun, Stars::One, {true, false, false}},
        {MobType::Owl, Stars::Two, {true, true, false}},
        {MobType::Cactus, Stars::Three, {true, true, true}},
    };
    std::vector<MobType> kinds;
    // All levels are recorded before the single Build below, so the four kinds are also checked
    // side by side in one library.
    for (const Case& c : cases) {
        Record(c.kind, c.recorded);
        kinds.push_back(c.kind);
    }
    Build(kinds);
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(ToString(c.kind) + ToString(kLevels[i]));
            CardObject* view = View(c.kind, kLevels[i]);
            // The lock picture, the button, the stored flag and IsCardUnlocked have to agree; a
            // change that updates one of them must update the others.
            EXPECT_EQ(!view->lockingObject->activeSelf(), c.unlocked[i]);
            EXPECT_EQ(view->GetComponent<Button>()->interactable, c.unlocked[i]);
            EXPECT_EQ(Flag(CardObject::UnlockedKey(*view->card())), c.unlocked[i]);
            EXPECT_EQ(view->IsCardUnlocked(), c.unlocked[i]);
        }
    }
}

TEST_F(CardLibraryTest, AnUnlockedCardStaysUnlockedWhateverTheRecordedLevel) {
    Record(MobType::Owl, Stars::None);
    // Sets the flag of the three-star card alone. It wins over the recorded None but opens just
    // that card, so the one-star card stays locked.
    SetFlag("OwlThree_card", true);
    Build({MobType::Owl});
    EXPECT_TRUE(View(MobType::Owl, Stars::One)->lockingObject->activeSelf());
    EXPECT_FALSE(View(MobType::Owl, Stars::Three)->lockingObject->activeSelf());
    EXPECT_TRUE(View(MobType::Owl, Stars::Three)->GetComponent<Button>()->interactable);
}

// Traced from the build order Armadil, Owl, Bizun, Cactus: Owl has an unlocked card and goes to
// the top, then Cactus goes above it. Armadil and Bizun have none and keep their order below.
TEST_F(CardLibraryTest, RowsWithAnUnlockedCardGatherAtTheTopLastUnlockedFirst) {
    Record(MobType::Owl, Stars::Two);
    Record(MobType::Cactus, Stars::One);
    Build({MobType::Armadil, MobType::Owl, MobType::Bizun, MobType::Cactus});
    std::vector<MobType> order;
    // Reads the order from the children of the library's transform, which is the order of the
    // rows, and identifies a row by the kind of its first card.
    for (Transform* child : library->transform().children())
        order.push_back(child->GetComponent<CardCollectionPart>()->cards[0]->card()->Type);
    EXPECT_EQ(order, (std::vector<MobType>{MobType::Cactus, MobType::Owl, MobType::Armadil, MobType::Bizun}));
}

TEST_F(CardLibraryTest, RowSetUpShowsTheKindsPicturesNameStarsAndBars) {
    Build({MobType::Owl});
    CardCollectionPart* row = Row(MobType::Owl);
    EXPECT_EQ(row->backGround->texture, 13u);
    for (Stars star : kLevels) {
        SCOPED_TRACE(ToString(star));
        CardObject* view = View(MobType::Owl, star);
        const Card& card = *view->card();
        EXPECT_EQ(card.Type, MobType::Owl);
        EXPECT_EQ(card.Star, star);
        EXPECT_EQ(card.Shirt, assets[0]->Shirt);
        EXPECT_EQ(view->main->texture, 11u);
        EXPECT_EQ(view->blockedMain->texture, 12u);
        EXPECT_EQ(view->monster->texture, card.MonsterSprite.texture);
        EXPECT_EQ(view->monster->GetComponent<RectTransform>()->sizeDelta, (Vector2{200, 180}));
        EXPECT_EQ(view->blockedMonster->texture, 99u);
        EXPECT_EQ(view->nameTextMesh->text, "Owl");
        // Counts the visible icons. Level numbers start at 0, so One shows 1 icon and Three, with
        // number 2, shows 3.
        int shown = 0;
        for (const Ref<GameObject>& icon : view->stars)
            shown += icon->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(star) + 1);
    }
}

// All four rows follow one sequence, agility, strength, atom, love, with the card's own kind left
// out. For Strength that leaves agility, atom and love, so the textures are 202, 201, 204 and the
// fills 0.3, 0.1, 0.4.
TEST_F(CardLibraryTest, BarsShowTheThreeOtherKindsInTheFixedOrder) {
    struct Case {
        DNAType type;
        std::vector<TextureId> textures;  // atom 201, agility 202, strength 203, love 204
        std::vector<float> fills;
    };
    // Stats: atom 0.1, strength 0.2, agility 0.3, love 0.4.
    const std::vector<Case> cases{
        {DNAType::Atom, {202, 203, 204}, {0.3f, 0.2f, 0.4f}},
        {DNAType::Agility, {203, 201, 204}, {0.2f, 0.1f, 0.4f}},
        {DNAType::Strength, {202, 201, 204}, {0.3f, 0.1f, 0.4f}},
        {DNAType::Love, {202, 203, 201}, {0.3f, 0.2f, 0.1f}},
    };
    Build({MobType::Owl});
    CardObject* view = View(MobType::Owl, Stars::One);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Sets up the same view again for each kind, so a bar left over from the previous kind
        // would be noticed.
        view->InitBars(assets[0]->Stats, c.type);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(view->bars[i]->texture, c.textures[i]);
            EXPECT_FLOAT_EQ(view->bars[i]->fillAmount, c.fills[i]);
        }
    }
}

TEST_F(CardLibraryTest, StarIconsFollowTheStarLevelAndRefuseValuesAboveThree) {
    Build({MobType::Owl});
    CardObject* view = View(MobType::Owl, Stars::One);
    // Goes down from Three to One and up again to Two, so icons have to be hidden as well as
    // shown. Ending at Two matters, because the checks after the refused values expect that level.
    for (Stars star : {Stars::Three, Stars::One, Stars::Two}) {
        view->SetStars(star);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(view->stars[i]->activeSelf(), static_cast<int>(i) <= static_cast<int>(star));
    }
    // Both values must be refused before any icon is touched.
    for (Stars bad : {Stars::None, static_cast<Stars>(7)}) {
        try {
            view->SetStars(bad);
            ADD_FAILURE() << "no error for " << static_cast<int>(bad);
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "stars");
        }
        EXPECT_TRUE(view->stars[1]->activeSelf());  // the icons keep the last valid level
        EXPECT_FALSE(view->stars[2]->activeSelf());
    }
}

TEST_F(CardLibraryTest, ChoosingPutsTheCardIntoTheFirstEmptySlotAndMarksTheRow) {
    Record(MobType::Owl, Stars::Two);
    int choosed = 0, amountChanged = 0;
    // Both subscriptions exist before the library is built, so an event sent during Build would
    // also be counted and break the totals of 1.
    Subscription onChoosed(CardSlot::OnCardChoosed, [&] { ++choosed; });
    Subscription onAmount(DataSaver::OnCardAmountChanged, [&] { ++amountChanged; });
    Build({MobType::Owl});

    Press(MobType::Owl, Stars::One);

    EXPECT_EQ(SlotCard(0), View(MobType::Owl, Stars::One)->card());
    EXPECT_TRUE(RowMarked(MobType::Owl));
    EXPECT_TRUE(View(MobType::Owl, Stars::One)->IsPicked());
    EXPECT_TRUE(Flag("OwlOne_cardChosed"));
    // The slot saves its card as kind and star, separated by a comma.
    EXPECT_EQ(SlotString(0), "Owl,One");
    EXPECT_EQ(ChosenCount(), 1);
    // The mahjong level entry with the slot's index takes the card's kind and its star number,
    // which is 0 for One.
    EXPECT_EQ(level->LevelTiles()[0].Type, MobType::Owl);
    EXPECT_EQ(level->LevelTiles()[0].level, 0);
    EXPECT_EQ(choosed, 1);
    EXPECT_EQ(amountChanged, 1);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    EXPECT_TRUE(controller->IsTypeChosed(MobType::Owl));
    EXPECT_FALSE(controller->IsTypeChosed(MobType::Cactus));
}

// A kind can fill one slot at a time, whatever the star. The two-star Owl is unlocked, so it is
// the one-star Owl already in a slot that turns it away.
TEST_F(CardLibraryTest, AnotherCardOfAChosenKindOnlyLogs) {
    Record(MobType::Owl, Stars::Two);
    Build({MobType::Owl});
    Press(MobType::Owl, Stars::One);
    // Clears the log, so the message checked below must come from the second press.
    Debug::TakeLines();

    Press(MobType::Owl, Stars::Two);

    EXPECT_TRUE(LogHas(Debug::TakeLines(), "This type already chosed"));
    EXPECT_TRUE(slots[1]->IsEmpty());
    EXPECT_FALSE(Flag("OwlTwo_cardChosed"));
    EXPECT_FALSE(View(MobType::Owl, Stars::Two)->IsPicked());
    EXPECT_EQ(ChosenCount(), 1);
}

TEST_F(CardLibraryTest, PressingAPickedCardAgainChangesNothing) {
    Record(MobType::Owl, Stars::One);
    Build({MobType::Owl});
    Press(MobType::Owl, Stars::One);
    Debug::TakeLines();
    Press(MobType::Owl, Stars::One);
    // Differs from pressing another card of the same kind: the picked card itself is passed over
    // without the message.
    EXPECT_FALSE(LogHas(Debug::TakeLines(), "This type already chosed"));
    EXPECT_EQ(ChosenCount(), 1);
    EXPECT_TRUE(slots[1]->IsEmpty());
}

TEST_F(CardLibraryTest, WithEverySlotFilledASixthKindChangesNothing) {
    const std::vector<MobType> kinds{MobType::Armadil,   MobType::Bizun, MobType::CrabRed,
                                     MobType::CrabGreen, MobType::Owl,   MobType::Cactus};
    for (MobType kind : kinds)
        Record(kind, Stars::One);
    Build(kinds);
    // Presses five of the six kinds, one for each slot, and leaves Cactus for the press that finds
    // no room.
    for (size_t i = 0; i < 5; ++i)
        Press(kinds[i], Stars::One);
    ASSERT_FALSE(controller->HaveEmptySlot());
    // With no slot free the result is null, so callers need HaveEmptySlot or a null check first.
    EXPECT_EQ(controller->EmptySlot(), nullptr);
    // Five chosen cards are enough for the mahjong game to be playable.
    EXPECT_TRUE(DataSaver::Instance()->CanPlayMahjong());

    Press(MobType::Cactus, Stars::One);

    // The refused press must leave no trace in the store either, or the card would count as chosen
    // at the next opening.
    EXPECT_FALSE(Flag("CactusOne_cardChosed"));
    EXPECT_TRUE(RowUnmarked(MobType::Cactus));
    EXPECT_FALSE(View(MobType::Cactus, Stars::One)->IsPicked());
    EXPECT_EQ(ChosenCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SlotCard(i)->Type, kinds[static_cast<size_t>(i)]);
}

// The cards are pressed as CrabRed, Armadil, Owl but return as Armadil, CrabRed, Owl. The stored
// flags hold no slot number, so the order in which the kinds were built decides. Bizun was not
// chosen and leaves no gap.
TEST_F(CardLibraryTest, ReopeningPutsChosenCardsBackInRowOrderWithoutCountingThemAgain) {
    const std::vector<MobType> kinds{MobType::Armadil, MobType::Bizun, MobType::CrabRed, MobType::Owl};
    for (MobType kind : kinds)
        Record(kind, Stars::Two);
    Build(kinds);
    Press(MobType::CrabRed, Stars::Two);
    Press(MobType::Armadil, Stars::One);
    Press(MobType::Owl, Stars::Two);
    ASSERT_EQ(ChosenCount(), 3);

    int choosed = 0, amountChanged = 0;
    // Connected after the presses, so the counters see the reopening alone. They must stay at 0,
    // since putting a card back is not a new choice and would otherwise raise the saved count
    // above 3.
    Subscription onChoosed(CardSlot::OnCardChoosed, [&] { ++choosed; });
    Subscription onAmount(DataSaver::OnCardAmountChanged, [&] { ++amountChanged; });
    Reopen();

    EXPECT_EQ(SlotCard(0), View(MobType::Armadil, Stars::One)->card());
    EXPECT_EQ(SlotCard(1), View(MobType::CrabRed, Stars::Two)->card());
    EXPECT_EQ(SlotCard(2), View(MobType::Owl, Stars::Two)->card());
    EXPECT_TRUE(slots[3]->IsEmpty());
    for (MobType kind : {MobType::Armadil, MobType::CrabRed, MobType::Owl})
        EXPECT_TRUE(RowMarked(kind));
    EXPECT_TRUE(RowUnmarked(MobType::Bizun));
    EXPECT_EQ(choosed, 0);
    EXPECT_EQ(amountChanged, 0);
    EXPECT_EQ(ChosenCount(), 3);
    // Restored cards sit in their slots at once, already at the slot's preferred size, without the
    // flight.
    EXPECT_FALSE(slots[0]->IsFlying());
    EXPECT_EQ(slots[0]->cardInSlot->transform().localScale, slots[0]->PrefSize());
    // Each refilled slot writes its mahjong level entry and its saved string.
    const std::vector<std::pair<MobType, int>> expected{
        {MobType::Armadil, 0}, {MobType::CrabRed, 1}, {MobType::Owl, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(level->LevelTiles()[i].Type, expected[i].first);
        EXPECT_EQ(level->LevelTiles()[i].level, expected[i].second);
    }
    EXPECT_EQ(SlotString(0), "Armadil,One");
    EXPECT_EQ(SlotString(1), "CrabRed,Two");
    EXPECT_EQ(SlotString(2), "Owl,Two");
}

// Seven kinds are flagged as chosen for five slots. The first five in build order are placed;
// Cactus and Worm are passed over without disturbing them.
TEST_F(CardLibraryTest, ChosenFlagsBeyondTheSlotsLeaveTheExtraCardsUnplacedAndUnmarked) {
    const std::vector<MobType> kinds{MobType::Armadil, MobType::Bizun,  MobType::CrabRed, MobType::CrabGreen,
                                     MobType::Owl,     MobType::Cactus, MobType::Worm};
    for (MobType kind : kinds) {
        Record(kind, Stars::One);
        // Writes the flags directly, because presses stop having an effect once the five slots are
        // full.
        SetFlag(ToString(kind) + "One_cardChosed", true);
    }
    Build(kinds);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(SlotCard(static_cast<int>(i))->Type, kinds[i]);
    for (MobType extra : {MobType::Cactus, MobType::Worm}) {
        SCOPED_TRACE(ToString(extra));
        EXPECT_TRUE(RowUnmarked(extra));
        EXPECT_FALSE(View(extra, Stars::One)->IsPicked());
        // The flag survives although the card is not picked, so a stored choice and IsPicked can
        // differ after opening.
        EXPECT_TRUE(Flag(ToString(extra) + "One_cardChosed"));
    }
}

// Places two kinds of damage between sound entries: a level number outside the range for Bizun and
// undecodable text for one Cactus card. Each problem is logged under the card's key and does not
// stop the rows that follow.
TEST_F(CardLibraryTest, DamagedKeysKeepTheirCardLockedAndTheRestBuilds) {
    Record(MobType::Owl, Stars::Two);
    store.SetInt("Bizun_monster", 9);  // not a star level
    Record(MobType::Cactus, Stars::One);
    // Cactus has a valid recorded level, which would unlock this card; the unreadable flag keeps
    // it locked all the same.
    store.SetString("CactusOne_card", "not a stored value");
    Record(MobType::Worm, Stars::One);
    Build({MobType::Owl, MobType::Bizun, MobType::Cactus, MobType::Worm});

    std::vector<std::string> lines = Debug::TakeLines();
    EXPECT_TRUE(LogHas(lines, "BizunOne_card stays locked"));
    EXPECT_TRUE(LogHas(lines, "CactusOne_card stays locked"));
    // The bad level belongs to the whole kind, so all three Bizun cards stay locked.
    for (Stars star : kLevels)
        EXPECT_TRUE(View(MobType::Bizun, star)->lockingObject->activeSelf());
    EXPECT_TRUE(View(MobType::Cactus, Stars::One)->lockingObject->activeSelf());
    Press(MobType::Cactus, Stars::One);
    EXPECT_TRUE(slots[0]->IsEmpty());
    // The damaged text is left in place; neither Build nor the press writes over it.
    EXPECT_EQ(store.GetString("CactusOne_card"), "not a stored value");
    // Rows after the damaged ones still unlock.
    EXPECT_FALSE(View(MobType::Worm, Stars::One)->lockingObject->activeSelf());
    EXPECT_FALSE(View(MobType::Owl, Stars::Two)->lockingObject->activeSelf());
}

}  // namespace
}  // namespace Pelotrix
