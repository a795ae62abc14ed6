/*
 * Drives the nursery through whole visits: a test stores a monster list, may hand over a hatched
 * monster, calls Open, and compares the monsters shown with the list stored afterwards. Stored
 * data, hand-overs and the withAgents switch have to be set before Open, because opening is what
 * reads them. Merging tests then press, move and release monsters by hand and run engine frames,
 * since contacts are noticed only as frames pass. Tests that need a fresh contact call Separate
 * first, because monsters open on one shared spot.
 */
#include "nursery/IslandsController.h"

#include <gtest/gtest.h>

#include "NurseryFixture.h"
#include "foundation/DataSaver.h"
#include "nursery/CardObject.h"

namespace Pelotrix {
namespace {

using DNAMain::Monster;
using Testing::NurseryTest;

using Names = std::vector<std::string>;

TEST_F(NurseryTest, AnEmptyStoreAndNoHatchedMonsterShowNothing) {
    Open();
    EXPECT_TRUE(Monsters().empty());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(mergeAvailable, 0);
    // Opening with nothing to show must not write an empty list; the stored value stays absent.
    EXPECT_EQ(Stored(), nullptr);
    EXPECT_FALSE(DataSaver::Instance()->LibraryAvailable());
    EXPECT_EQ(islands->Islands().size(), 2u);
}

// Follows one hatched monster through a visit: it joins the restored ones on screen, is appended
// to the stored list, leaves the hand-over and gets its puff. A second visit then has to find it
// in the list alone.
TEST_F(NurseryTest, AHandedOverMonsterIsPlacedOnceRecordedAndSaved) {
    Store({{MobType::Cactus, DNAType::Strength, Stars::Two}});
    HandOver(MobType::Owl, DNAType::Love);
    Open();

    EXPECT_EQ(MonsterNames(), (Names{"CactusTwo", "OwlOne"}));
    // Restored and new monsters alike start on the spawn point, which is why the merging tests
    // have to move them apart.
    for (MonsterNavMesh* monster : Monsters())
        EXPECT_EQ(monster->transform().position(), kSpawn) << monster->gameObject().name;
    EXPECT_EQ(Monsters()[1]->transform().parent(), islands->parent.Get());
    // The stored list gains the hatched monster at its end, DNA kind included.
    EXPECT_EQ(StoredNames(), (Names{"CactusTwo", "OwlOne"}));
    EXPECT_EQ((*Stored())[1]->DnaType(), DNAType::Love);
    // The per-monster key holds the star level counted from zero, so a one-star hatchling leaves
    // 0. Tests in which nothing gets recorded expect 3 here.
    EXPECT_EQ(Prefs::Get().GetInt("Owl_monster"), 0);
    EXPECT_TRUE(DataSaver::Instance()->LibraryAvailable());
    // The hand-over must be empty once the monster is stored, or the next visit would add it a
    // second time.
    EXPECT_FALSE(DNAMain::DataTransferManager::instance()->HasSavedMonster());

    // The puff stands above the spawn point.
    GameObject* poof = GameObject::Find("Poof");
    ASSERT_NE(poof, nullptr);
    // The puff takes its x and z from the spawn point, but its height is a fixed 10.
    EXPECT_EQ(poof->transform().position(), (Vector3{kSpawn.x, 10, kSpawn.z}));
    // Two monsters are shown but there is one puff, so it belongs to the hatched monster and not
    // to the restored one.
    EXPECT_EQ(Poofs(), 1);

    // Opening again without a new hatch restores the same two and places no one twice.
    pendingHandOver = nullptr;
    Open();
    EXPECT_EQ(MonsterNames(), (Names{"CactusTwo", "OwlOne"}));
    EXPECT_EQ(Poofs(), 0);
    EXPECT_EQ(StoredNames(), (Names{"CactusTwo", "OwlOne"}));
}

// Two owls with a cactus between them, their stars descending, show that the order comes from
// storage and not from sorting by kind or stars.
TEST_F(NurseryTest, StoredMonstersAreRestoredInStorageOrderWithTheirRecords) {
    Store({{MobType::Owl, DNAType::Atom, Stars::Three},
           {MobType::Cactus, DNAType::Strength, Stars::One},
           {MobType::Owl, DNAType::Love, Stars::Two}});
    Open();
    EXPECT_EQ(MonsterNames(), (Names{"OwlThree", "CactusOne", "OwlTwo"}));
    ASSERT_EQ(islands->Monsters().Count(), 3);
    // The shown monsters and their records are parallel lists: index i in one must belong to index
    // i in the other, so a change to one has to be matched in the other.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(islands->MonsterNavMeshes()[i]->Monster(), islands->Monsters()[i]);
    EXPECT_EQ(islands->Monsters()[2]->DnaType(), DNAType::Love);
    EXPECT_EQ(Poofs(), 0);
    // Restored monsters are not recorded again.
    EXPECT_EQ(Prefs::Get().GetInt("Owl_monster"), 3);
}

// A kind without a model is skipped for display only. Saving the hatched cactus must still write
// the worm back, or a visit would delete it from the player's list.
TEST_F(NurseryTest, ARecordWithoutAModelStaysStoredButIsNotShown) {
    Store({{MobType::Worm, DNAType::Love, Stars::One}, {MobType::Owl, DNAType::Atom, Stars::One}});
    HandOver(MobType::Cactus);
    Open();
    // The owl is first on screen but second in storage, so an index into the shown monsters cannot
    // be used as an index into the stored list.
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne", "CactusOne"}));
    EXPECT_EQ(StoredNames(), (Names{"WormOne", "OwlOne", "CactusOne"}));
}

// Comparing the raw string shows that the save step was skipped altogether; writing a new list
// with just the owl would have destroyed whatever the old value held.
TEST_F(NurseryTest, AnUnreadableStoredListIsNeitherShownNorOverwritten) {
    Prefs::Get().SetString("monsterSave", "not a stream");
    HandOver(MobType::Owl);
    Open();
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne"}));
    EXPECT_EQ(Prefs::Get().GetString("monsterSave"), "not a stream");
}

// The hatched monster cannot join a list that cannot be read: it is shown for the visit but
// stays waiting in the hand-over, unclaimed, until a visit can store it.
TEST_F(NurseryTest, AHatchedMonsterWaitsInTheHandOverWhileTheStoredListIsUnreadable) {
    Prefs::Get().SetString("monsterSave", "not a stream");
    HandOver(MobType::Owl, DNAType::Love);
    Open();
    // The pointer is used again after two more visits, so the transfer manager has to outlive a
    // single visit.
    auto* transfer = DNAMain::DataTransferManager::instance();
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne"}));
    // Both the stored key and the manager's own answer are checked, since the monster would be
    // lost if either one let go of it early.
    EXPECT_TRUE(Prefs::Get().HasKey(DNAMain::DataTransferManager::SentMonsterKey));
    EXPECT_TRUE(transfer->HasSavedMonster());
    // The value 3 shows that no star level was written: a monster that could not join the list
    // must not count as recorded either.
    EXPECT_EQ(Prefs::Get().GetInt("Owl_monster"), 3);
    EXPECT_FALSE(DataSaver::Instance()->LibraryAvailable());

    // Another visit shows it again, still waiting.
    pendingHandOver = nullptr;
    // With pendingHandOver cleared, the owl can only come from what the previous visit left
    // waiting.
    Open();
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne"}));
    EXPECT_TRUE(Prefs::Get().HasKey(DNAMain::DataTransferManager::SentMonsterKey));

    // Once the list reads again, the next visit stores it and the hand-over lets it go.
    Store({{MobType::Cactus, DNAType::Strength, Stars::One}});
    Open();
    EXPECT_EQ(MonsterNames(), (Names{"CactusOne", "OwlOne"}));
    EXPECT_EQ(StoredNames(), (Names{"CactusOne", "OwlOne"}));
    // The DNA kind has survived two visits of waiting, so the hand-over keeps the whole record and
    // not just the monster's kind.
    EXPECT_EQ((*Stored())[1]->DnaType(), DNAType::Love);
    EXPECT_FALSE(Prefs::Get().HasKey(DNAMain::DataTransferManager::SentMonsterKey));
    EXPECT_FALSE(transfer->HasSavedMonster());
    EXPECT_EQ(Prefs::Get().GetInt("Owl_monster"), 0);
    EXPECT_TRUE(DataSaver::Instance()->LibraryAvailable());
}

// One stored list and the result expected from the search for partners that runs on opening.
struct SearchCase {
    // Becomes part of the generated test name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<Monster> monsters;
    int highlighted;
    // Expected value of mergeAvailable. It goes up once per highlighted monster, not once per
    // pair: two owls form a single pair and still give 2.
    int raised;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class MergeSearchTest : public NurseryTest, public ::testing::WithParamInterface<SearchCase> {};

// A partner has the same kind and the same stars, below three; the DNA kind does not matter. The
// hint has to appear exactly when at least one monster is highlighted.
TEST_P(MergeSearchTest, HighlightsEveryMonsterWithAPartner) {
    Store(GetParam().monsters);
    Open();
    EXPECT_EQ(Highlighted(), GetParam().highlighted);
    EXPECT_EQ(mergeAvailable, GetParam().raised);
    EXPECT_EQ(HintShown(), GetParam().highlighted > 0);
}

// The first case pairs owls of different DNA kinds, and the last puts an owl between two cacti, so
// the search cannot stop at direct neighbours. The lambda at the end turns each case's name into
// the test name.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MergeSearchTest,
    ::testing::Values(
        SearchCase{"TwoOneStarOwls",
                   {{MobType::Owl, DNAType::Atom, Stars::One}, {MobType::Owl, DNAType::Love, Stars::One}},
                   2,
                   2},
        SearchCase{"ThreeOneStarOwls",
                   {{MobType::Owl, DNAType::Atom, Stars::One},
                    {MobType::Owl, DNAType::Atom, Stars::One},
                    {MobType::Owl, DNAType::Atom, Stars::One}},
                   3,
                   3},
        SearchCase{"TwoThreeStarOwls",
                   {{MobType::Owl, DNAType::Atom, Stars::Three}, {MobType::Owl, DNAType::Atom, Stars::Three}},
                   0,
                   0},
        SearchCase{"OneAndTwoStars",
                   {{MobType::Owl, DNAType::Atom, Stars::One}, {MobType::Owl, DNAType::Atom, Stars::Two}},
                   0,
                   0},
        SearchCase{"DifferentKinds",
                   {{MobType::Owl, DNAType::Atom, Stars::One}, {MobType::Cactus, DNAType::Atom, Stars::One}},
                   0,
                   0},
        SearchCase{"OnePairBesideAStranger",
                   {{MobType::Cactus, DNAType::Atom, Stars::Two},
                    {MobType::Owl, DNAType::Atom, Stars::One},
                    {MobType::Cactus, DNAType::Atom, Stars::Two}},
                   2,
                   2}),
    [](const ::testing::TestParamInfo<SearchCase>& param) { return param.param.name; });

// A star level to merge from and the results expected one level higher.
struct MergeCase {
    const char* name;
    Stars from;
    Stars to;
    int ownKey;  // the per-monster key after the merge
};

class MergeTest : public NurseryTest, public ::testing::WithParamInterface<MergeCase> {};

// Plays a full merge and checks each of its effects: the new monster's place and record, the
// stored list, the per-monster key, the puff, the highlights and the popup card.
TEST_P(MergeTest, TwoEqualMonstersDraggedTogetherBecomeOneWithOneMoreStar) {
    Store({{MobType::Owl, DNAType::Love, GetParam().from}, {MobType::Owl, DNAType::Atom, GetParam().from}});
    Open();
    // Monsters that already touch would not begin a new contact during the drag, and that
    // beginning is what triggers the merge here.
    Separate();
    std::vector<MonsterNavMesh*> before = Monsters();
    ASSERT_EQ(before.size(), 2u);
    // Positions are copied before the drag because the merge replaces both monsters, and the
    // pointers in before must not be used afterwards.
    Vector3 b = before[1]->transform().position();
    Vector3 a = b + Vector3{0.3f, 0, 0};  // where the drag leaves the dragged one
    DragOnto(*before[0], *before[1]);

    std::string merged = "Owl" + ToString(GetParam().to);
    EXPECT_EQ(MonsterNames(), (Names{merged}));
    ASSERT_EQ(Monsters().size(), 1u);
    MonsterNavMesh& result = *Monsters()[0];
    // The result stands halfway between the two: with the dragged one 0.3 to the side in x, it
    // appears 0.15 away from where the touched one stood.
    EXPECT_EQ(result.transform().position(), (a + b) * 0.5f);
    // The new record takes the dragged monster's DNA kind.
    EXPECT_EQ(result.Monster()->DnaType(), DNAType::Love);
    // One merge has to count once, although two monsters take part in the contact.
    EXPECT_EQ(mergeMade, 1);
    EXPECT_EQ(StoredNames(), (Names{merged}));
    EXPECT_EQ(Prefs::Get().GetInt("Owl_monster"), GetParam().ownKey);
    EXPECT_EQ(Poofs(), 1);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Highlighted(), 0);

    // The card of the new star level is shown in the popup.
    EXPECT_TRUE(popupAnimation->IsPlaying("CardAppear"));
    ASSERT_NE(cardView->card(), nullptr);
    EXPECT_EQ(cardView->card()->Type, MobType::Owl);
    EXPECT_EQ(cardView->card()->Star, GetParam().to);
}

// There are just two upward steps, since three stars is the highest level and such monsters do not
// merge.
INSTANTIATE_TEST_SUITE_P(Levels, MergeTest,
                         ::testing::Values(MergeCase{"OneToTwo", Stars::One, Stars::Two, 1},
                                           MergeCase{"TwoToThree", Stars::Two, Stars::Three, 2}),
                         [](const ::testing::TestParamInfo<MergeCase>& param) { return param.param.name; });

// Two monsters that must stay apart, and whether the first is dragged by the pointer or merely
// moved onto the other.
struct NoMergeCase {
    const char* name;
    Monster dragged;
    Monster touched;
    bool pressed;
};

class NoMergeTest : public NurseryTest, public ::testing::WithParamInterface<NoMergeCase> {};

// Brings the two into contact and expects nothing to change: the names shown, the stored list, the
// merge count and the popup.
TEST_P(NoMergeTest, TouchingLeavesBothMonstersAsTheyWere) {
    Store({GetParam().dragged, GetParam().touched});
    Open();
    Separate();
    Names names = MonsterNames();
    std::vector<MonsterNavMesh*> monsters = Monsters();
    if (GetParam().pressed) {
        DragOnto(*monsters[0], *monsters[1]);
        // The release is a second occasion for a merge, besides the start of the contact, so the
        // unsuitable pair has to be turned down there as well.
        monsters[0]->OnPointerUp({});  // dropped there, still touching
        engine->RunFrame();
    } else {
        // Moving the transform directly creates the contact without a press, as when a wandering
        // monster walks into its twin.
        monsters[0]->transform().SetPosition(monsters[1]->transform().position());
        engine->RunFrame();
    }
    EXPECT_EQ(MonsterNames(), names);
    EXPECT_EQ(mergeMade, 0);
    EXPECT_EQ(StoredNames(), names);
    EXPECT_FALSE(popupAnimation->isPlaying());
}

// Each case breaks one condition: stars at the maximum, unequal stars, unequal kinds, or no press.
// The last pair would merge if it were dragged, so the press alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Pairs, NoMergeTest,
                         ::testing::Values(NoMergeCase{"ThreeStars",
                                                       {MobType::Owl, DNAType::Atom, Stars::Three},
                                                       {MobType::Owl, DNAType::Atom, Stars::Three},
                                                       true},
                                           NoMergeCase{"OtherStars",
                                                       {MobType::Owl, DNAType::Atom, Stars::One},
                                                       {MobType::Owl, DNAType::Atom, Stars::Two},
                                                       true},
                                           NoMergeCase{"OtherKind",
                                                       {MobType::Owl, DNAType::Atom, Stars::One},
                                                       {MobType::Cactus, DNAType::Atom, Stars::One},
                                                       true},
                                           NoMergeCase{"NotDragged",
                                                       {MobType::Owl, DNAType::Atom, Stars::One},
                                                       {MobType::Owl, DNAType::Atom, Stars::One},
                                                       false}),
                         [](const ::testing::TestParamInfo<NoMergeCase>& param) { return param.param.name; });

// Monsters placed on one spot touch from their first frame, so dragging one never begins a
// contact with the other: the drop on it merges them all the same.
TEST_F(NurseryTest, TwinsStandingInContactMergeWhenOneIsDroppedOnTheOther) {
    struct Case {
        const char* name;
        Vector3 nudge;  // how far the drag moves the pressed one, staying in contact
        int frames;     // frames it is held before the drop
    };
    // The first case drops the monster where it stands after one frame; the second moves it about
    // 0.36 units and holds it for five frames, still in contact.
    const Case cases[] = {{"HeldInPlace", {}, 1}, {"NudgedAside", {0.3f, 0, 0.2f}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cactus stands on the same spot and touches the dragged owl too, so the drop has to
        // look for a matching monster and not take the first contact it finds.
        Store({{MobType::Owl, DNAType::Love, Stars::One},
               {MobType::Cactus, DNAType::Atom, Stars::One},
               {MobType::Owl, DNAType::Atom, Stars::One}});
        // Both cases run in one test and share this counter, so it starts again from zero before
        // each visit.
        mergeMade = 0;
        Open();
        // Lets the contacts between the stacked monsters begin before the press; otherwise the
        // first contact might start during the drag and take the other route to a merge.
        engine->RunFrame();
        std::vector<MonsterNavMesh*> monsters = Monsters();
        ASSERT_EQ(monsters.size(), 3u);
        MonsterNavMesh& dragged = *monsters[0];
        dragged.OnPointerDown({});
        dragged.transform().SetPosition(dragged.transform().position() + c.nudge);
        engine->RunFrames(c.frames);
        EXPECT_EQ(mergeMade, 0);  // no contact began while it was held
        // Both positions are read before the release, because the merge removes these two
        // monsters.
        Vector3 a = dragged.transform().position();
        Vector3 b = monsters[2]->transform().position();
        dragged.OnPointerUp({});
        engine->RunFrame();
        EXPECT_EQ(mergeMade, 1);
        // The merged owl goes to the end of the list, on screen and in storage, and does not take
        // over the slot of either parent.
        EXPECT_EQ(MonsterNames(), (Names{"CactusOne", "OwlTwo"}));
        EXPECT_EQ(StoredNames(), (Names{"CactusOne", "OwlTwo"}));
        ASSERT_EQ(Monsters().size(), 2u);
        EXPECT_EQ(Monsters()[1]->transform().position(), (a + b) * 0.5f);
        EXPECT_EQ(Monsters()[1]->Monster()->DnaType(), DNAType::Love);
    }
}

// Covers the drop with nothing in reach: having an equal monster somewhere in the nursery is not
// enough, it must be touching at the release.
TEST_F(NurseryTest, ADropAwayFromEveryTwinMergesNothing) {
    Store({{MobType::Owl, DNAType::Atom, Stars::One}, {MobType::Owl, DNAType::Atom, Stars::One}});
    Open();
    Separate();
    MonsterNavMesh& dragged = *Monsters()[0];
    dragged.OnPointerDown({});
    dragged.transform().SetPosition({5, 0, -5});
    engine->RunFrame();
    dragged.OnPointerUp({});
    engine->RunFrame();
    EXPECT_EQ(mergeMade, 0);
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne", "OwlOne"}));
}

// After the merge a one-star and a two-star owl remain, which are no pair, so the search has to
// run again and take back the highlight and the hint set on opening.
TEST_F(NurseryTest, TheThirdOfThreeEqualMonstersLosesItsHighlightWhenNoPairIsLeft) {
    Store({{MobType::Owl, DNAType::Atom, Stars::One},
           {MobType::Owl, DNAType::Atom, Stars::One},
           {MobType::Owl, DNAType::Atom, Stars::One}});
    Open();
    Separate();
    EXPECT_EQ(Highlighted(), 3);
    std::vector<MonsterNavMesh*> monsters = Monsters();
    DragOnto(*monsters[0], *monsters[1]);
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne", "OwlTwo"}));
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(StoredNames(), (Names{"OwlOne", "OwlTwo"}));
}

// Both contacts begin in the same frame. The first one uses up the dragged monster, so the second
// must find it already taken; otherwise one owl would be spent on two merges and the stored list
// would lose a record.
TEST_F(NurseryTest, AMonsterTakesPartInOneMergeEvenWhenTouchingTwoTwinsAtOnce) {
    Store({{MobType::Owl, DNAType::Atom, Stars::One},
           {MobType::Owl, DNAType::Atom, Stars::One},
           {MobType::Owl, DNAType::Atom, Stars::One}});
    Open();
    Separate();
    std::vector<MonsterNavMesh*> monsters = Monsters();
    // The two twins side by side; the dragged one lands between them, touching both.
    monsters[1]->transform().SetPosition({0, 0, 0});
    // The twins stand 1.2 apart, so a monster put at x = 0.6 is equally far from both.
    monsters[2]->transform().SetPosition({1.2f, 0, 0});
    // The twins settle in their new places before the press, so the contacts that count are those
    // made by the dragged monster.
    engine->RunFrame();
    monsters[0]->OnPointerDown({});
    monsters[0]->transform().SetPosition({0.6f, 0, 0});
    engine->RunFrame();
    EXPECT_EQ(mergeMade, 1);
    EXPECT_EQ(MonsterNames(), (Names{"OwlOne", "OwlTwo"}));
    EXPECT_EQ(StoredNames(), (Names{"OwlOne", "OwlTwo"}));
}

// Walks through press, drag, release and a late drag with a real agent, checking that the pointer
// alone moves the monster while it is held.
TEST_F(NurseryTest, DraggingFollowsThePointerOverTheGroundAndDroppingResumesWandering) {
    // Has to be set before Open, when the monsters are created.
    withAgents = true;
    Store({{MobType::Owl, DNAType::Atom, Stars::One}});
    Open();
    MonsterNavMesh& monster = *Monsters()[0];
    NavMeshAgent& agent = *monster.navMeshAgent;
    engine->RunFrames(3);
    EXPECT_TRUE(monster.isMoving);

    monster.OnPointerDown({});
    EXPECT_TRUE(monster.isBeingDragged);
    // The agent is halted on the press; if it kept walking, it would pull the monster away from
    // the pointer.
    EXPECT_TRUE(agent.isStopped());
    Vector3 target{-3, 0, 4};
    // The ground target is projected to the screen and handed back as a pointer position, so the
    // drag has to turn it into the same ground point again. The small tolerances below absorb the
    // rounding of that round trip.
    Vector3 screen = camera->WorldToScreenPoint(target);
    PointerEventData data;
    data.position = {screen.x, screen.y};
    monster.OnPointerDrag(data);
    Vector3 at = monster.transform().position();
    EXPECT_NEAR(at.x, target.x, 0.05f);
    EXPECT_NEAR(at.z, target.z, 0.05f);
    // The height must be exactly 0: the monster slides along the ground and is not lifted towards
    // the camera.
    EXPECT_EQ(at.y, 0);

    // While dragged it neither wanders nor walks.
    engine->RunFrames(30);
    // Thirty frames are half a second at 60 frames per second, enough for a walking agent to leave
    // the tolerance.
    EXPECT_NEAR(monster.transform().position().x, target.x, 0.05f);
    EXPECT_NEAR(monster.transform().position().z, target.z, 0.05f);

    monster.OnPointerUp(data);
    EXPECT_FALSE(monster.isBeingDragged);
    EXPECT_FALSE(agent.isStopped());
    // A drag after the release is ignored.
    monster.OnPointerDrag(PointerEventData{});
    EXPECT_NEAR(monster.transform().position().x, target.x, 0.05f);
    // Twenty seconds is well beyond the longest rest of eight, so the monster must have set off
    // again at least once.
    engine->RunFor(20);
    EXPECT_GT((monster.transform().position() - target).Magnitude(), 0.1f);
}

// The animator's IsMoving parameter runs opposite to the monster's isMoving field: it is false on
// the way and true at rest. Animations that depend on it rely on this inverted meaning.
TEST_F(NurseryTest, TheWanderLoopFlagsRestingAndWalking) {
    withAgents = true;
    Store({{MobType::Owl, DNAType::Atom, Stars::One}});
    Open();
    MonsterNavMesh& monster = *Monsters()[0];
    Animator& animator = *monster.GetComponent<Animator>();
    // On its way to a target the flag is off; at the target it rests with the flag on.
    EXPECT_TRUE(monster.isMoving);
    EXPECT_FALSE(animator.GetBool("IsMoving"));
    bool rested = false;
    // Steps frame by frame for up to a minute at 60 frames per second and stops on the first frame
    // of rest, so the timing below starts from the arrival.
    for (int frame = 0; frame < 60 * 60 && !rested; ++frame) {
        engine->RunFrame();
        rested = !monster.isMoving;
    }
    // Stops the test if no rest was seen, because the later checks measure time from that moment.
    ASSERT_TRUE(rested);
    EXPECT_TRUE(animator.GetBool("IsMoving"));
    EXPECT_LE(monster.navMeshAgent->remainingDistance(), monster.navMeshAgent->stoppingDistance);
    // It rests at least four and at most eight seconds before it heads for the next target.
    engine->RunFor(3.9);
    EXPECT_FALSE(monster.isMoving);
    bool setOff = false;
    // 4.2 s on top of the 3.9 s already passed makes 8.1 s, just over the longest rest, so a
    // monster still standing after the loop has rested too long.
    for (int frame = 0; frame < 60 * 4.2 && !setOff; ++frame) {
        engine->RunFrame();
        setOff = monster.isMoving;
    }
    EXPECT_TRUE(setOff);
    EXPECT_FALSE(animator.GetBool("IsMoving"));
}

}  // namespace
}  // namespace Pelotrix
