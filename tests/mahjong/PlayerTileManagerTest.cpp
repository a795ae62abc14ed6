/*
 * Plays short rounds of tile tapping and follows the tiles into slots, the slots into mobs and the
 * mobs into the fight. A tap assigns a tile to a slot at once, while the mob appears only after
 * the third tile has landed. Tests therefore tap first and then advance the engine, by Land or by
 * a set time, before looking at mobs, merges or the game state. The order of the kinds and the
 * number of slots decide which situation a round reaches.
 */
#include "mahjong/PlayerTileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mahjong/RaycastSelectPlate.h"
#include "mahjong/RoundFixture.h"
#include "mahjong/Scaler.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace Pelotrix {
namespace {

using Managers::GameState;
using Testing::MakeLayout;
using Testing::RoundFixture;
using Testing::Row;
constexpr MobType A = RoundFixture::A;
constexpr MobType B = RoundFixture::B;
constexpr MobType C = RoundFixture::C;

// The slot whose resting tiles include tile `index`, or -1.
int SlotHolding(const RoundFixture& round, int index) {
    // A tile is found as soon as it is tapped, even while it is still flying. Once three tiles
    // have become a mob the slot's list is empty, so -1 can also mean that the tile was used up.
    for (size_t s = 0; s < round.slots.size(); ++s) {
        const auto& list = round.slots[s]->MobTileList();
        if (std::find(list.begin(), list.end(), Ref<Tile>(round.tile(index))) != list.end())
            return static_cast<int>(s);
    }
    return -1;
}

TEST(PlayerTileManagerTest, ChoosesTheSlotForEachTap) {
    struct Case {
        const char* what;
        std::vector<MobType> kinds;  // tapped in this order
        int slotCount;
        std::vector<int> slots;  // where each tile goes; -1: it stays open on the board
    };
    // In the third case B, A and C take slots 0 to 2, and the last A returns to slot 1 although
    // slot 3 is free. In the fourth, both slots hold other kinds when C is tapped, so it gets -1.
    const std::vector<Case> cases = {
        {"a slot of the same kind wins over a free one", {A, B, A}, 4, {0, 1, 0}},
        {"a fourth tile of a kind goes to the first free slot", {A, A, A, A}, 3, {0, 0, 0, 1}},
        {"a kind meets its slot even behind a lower free one", {B, A, C, A}, 4, {0, 1, 2, 1}},
        {"no slot can take it: the tile stays", {A, B, C}, 2, {0, 1, -1}},
    };
    for (const Case& c : cases) {
        RoundFixture round(Row(static_cast<int>(c.kinds.size())), c.kinds, c.slotCount);
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            round.Tap(static_cast<int>(i));
            EXPECT_EQ(SlotHolding(round, static_cast<int>(i)), c.slots[i]) << c.what << ", tap " << i;
            // A tile that was sent stops being open, while a refused one stays open and keeps its
            // place on the board.
            EXPECT_EQ(round.tile(static_cast<int>(i)).IsOpened, c.slots[i] < 0) << c.what << ", tap " << i;
        }
    }
}

TEST(PlayerTileManagerTest, ThreeEqualTilesBecomeAMobOnTheirSlot) {
    RoundFixture round(Row(4), {A, A, A, A}, 3);
    for (int i = 0; i < 3; ++i)
        round.Tap(i);
    EXPECT_EQ(round.slot(0).MobCount, 3);  // counted at the tap, before any landing
    EXPECT_FALSE(round.slot(0).IsMobSpawned);
    // Slot 0 has no mob yet, but its count is already three, so the fourth A has to go elsewhere.
    round.Tap(3);
    EXPECT_EQ(SlotHolding(round, 3), 1);

    round.Land();
    PlayerTile& slot = round.slot(0);
    EXPECT_TRUE(slot.IsMobSpawned);
    EXPECT_FALSE(slot.IsOpen);
    EXPECT_EQ(slot.MobTileType(), A);
    EXPECT_TRUE(slot.MobTileList().empty());
    // A Ref tests false once its object has been destroyed, so this checks the tiles themselves
    // and not just the slot's list.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(round.board->tiles[static_cast<size_t>(i)]) << "tile " << i << " is gone";
    EXPECT_TRUE(round.board->tiles[3]) << "the fourth tile rests on slot 1";
    ASSERT_NE(round.MobOn(0), nullptr);
    EXPECT_EQ(round.MobOn(0)->gameObject().name, "Owl0");  // the selection holds Owl at one star
    EXPECT_FLOAT_EQ(round.MobOn(0)->hitPoints, round.level->MobTile(A)->MobHealth());
    EXPECT_EQ(round.MobOn(0)->transform().position(), slot.transform().position());
    EXPECT_TRUE(slot.spawnParticle->isPlaying());
    EXPECT_FALSE(round.slot(1).IsMobSpawned);
}

TEST(PlayerTileManagerTest, ResolvedTilesRestAtTheirPlaceAboveThePad) {
    RoundFixture round(Row(2), {A, A}, 2);
    round.Tap(0);
    round.Tap(1);
    round.Land();
    Vector3 pad = round.slot(0).transform().position();
    // Places are 0.5 apart in height, the first at 0.5 and the second at 1.0 above the pad. The
    // tolerance of 0.2 is less than half that gap, so tiles resting in each other's place would
    // fail.
    EXPECT_LE(Vector3::Distance(round.tile(0).transform().position(), pad + Vector3(0, 0.5f, 0)), 0.2f);
    EXPECT_LE(Vector3::Distance(round.tile(1).transform().position(), pad + Vector3(0, 1.0f, 0)), 0.2f);
}

TEST(PlayerTileManagerTest, TwoEqualMobsMergeIntoTheLowerSlot) {
    // Slot 0: one B, slot 1: an A mob, slot 2: one C, slot 3: a second A mob. Spare B and C
    // tiles stay open, so the row is not stuck after the merge.
    RoundFixture round(Row(10), {B, A, A, A, C, A, A, A, B, C}, 4);
    // B takes slot 0, the first three A tiles fill slot 1 and C takes slot 2. Slot 1 is then full,
    // so the next three A tiles open slot 3.
    for (int i = 0; i < 8; ++i)
        round.Tap(i);
    ASSERT_EQ(SlotHolding(round, 5), 3);
    round.Land();
    ASSERT_TRUE(round.slot(1).IsMerging());
    // Both references are taken before the merge finishes, because afterwards the slots no longer
    // lead to the old mobs.
    Ref<GameObject> keeperMob = round.slot(1).MobObject();
    Ref<GameObject> otherMob = round.slot(3).MobObject();
    round.engine.RunFor(1.0);

    PlayerTile& keeper = round.slot(1);
    PlayerTile& other = round.slot(3);
    EXPECT_EQ(keeper.MobTileType(), MobType::NextEvolution);
    EXPECT_EQ(keeper.padRenderer->material.color, Color::Yellow());
    EXPECT_TRUE(keeper.mergeParticle->isPlaying());
    EXPECT_FALSE(keeperMob) << "both old mobs are destroyed";
    EXPECT_FALSE(otherMob);
    EXPECT_TRUE(other.IsOpen);
    EXPECT_EQ(other.MobCount, 0);
    EXPECT_EQ(other.MobTileType(), MobType::Empty);
    EXPECT_FALSE(other.MobObject());
    Units::Unit* merged = round.MobOn(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->gameObject().name, "Owl0");
    // The merged mob is still an Owl, but its health comes from the next evolution value of the
    // same tile asset.
    EXPECT_FLOAT_EQ(merged->hitPoints, round.level->MobTile(A)->MobNextEvolutionHealth());
    EXPECT_NEAR(merged->transform().localScale.x, 1.1f, 1e-5f);
    EXPECT_EQ(round.gameManager->State(), GameState::Game);

    // A merged mob never takes part in another merge.
    EXPECT_FALSE(round.manager->IsAvailableToMerge());
}

TEST(PlayerTileManagerTest, AMergeWaitsForTheThirdTileToLand) {
    // The B tile is never tapped, so the board does not run empty, which would end the play.
    RoundFixture round(Row(7), {A, A, A, A, A, A, B}, 3);
    for (int i = 0; i < 3; ++i)
        round.Tap(i);
    round.Land();
    ASSERT_TRUE(round.slot(0).IsMobSpawned);
    for (int i = 3; i < 6; ++i)
        round.Tap(i);
    round.engine.RunFrames(3);  // the third tile is still flying
    EXPECT_EQ(round.slot(1).MobCount, 3);
    // A merge that is due and a merge that is running are separate states: this is already true
    // while IsMerging is still false. Only the landing of the third tile starts the merge.
    EXPECT_TRUE(round.manager->IsAvailableToMerge()) << "a pair waiting for its third tile counts as due";
    EXPECT_FALSE(round.slot(0).IsMerging());
    round.Land();
    EXPECT_TRUE(round.slot(0).IsMerging());
    round.engine.RunFor(1.0);
    EXPECT_EQ(round.slot(0).MobTileType(), MobType::NextEvolution);
    EXPECT_TRUE(round.slot(1).IsOpen);
}

// The last two taps complete both slots of the row, the second landing up to half a second
// after the first: the row is not stuck while a third tile flies, so both mobs fight.
TEST(PlayerTileManagerTest, AMobWhoseLastTileLandsLateStillJoinsTheFight) {
    for (int gap : {1, 10, 25}) {
        SCOPED_TRACE("second third tile " + std::to_string(gap) + " frames later");
        // The first four taps put two A tiles in slot 0 and two B tiles in slot 1. Tile 4 then
        // completes the first slot and tile 5 the second, which also empties the board.
        RoundFixture round(Row(6), {A, A, B, B, A, B}, 2);
        for (int i = 0; i < 4; ++i)
            round.Tap(i);
        round.Land();
        round.Tap(4);
        round.engine.RunFrames(gap);
        round.Tap(5);
        round.engine.RunFor(0.52);  // the first mob has spawned, the second tile may still fly
        EXPECT_TRUE(round.slot(0).IsMobSpawned);
        round.engine.RunFor(1.5);
        // Fatal, because the list of fighters is only worth comparing once the fight has begun.
        ASSERT_EQ(round.gameManager->State(), GameState::Fight);
        ASSERT_NE(round.MobOn(0), nullptr);
        ASSERT_NE(round.MobOn(1), nullptr);
        std::vector<Units::Unit*> units;
        for (const Ref<Units::Unit>& unit : round.unitManager->playerUnits)
            units.push_back(unit.Get());
        // Vector equality also fixes the order, slot 0 before slot 1, and fails if a mob is
        // missing or entered twice.
        EXPECT_EQ(units, (std::vector<Units::Unit*>{round.MobOn(0), round.MobOn(1)}))
            << "every mob standing when the fight starts, each once";
    }
}

// Tiles 0-2 are A, 3-4 B and tile 5 a B under a C tile (6) unless `coverLastB` is false.
BoardLayout StuckLayout(bool coverLastB) {
    // Tiles on the ground are at least 1.5 apart and do not cover each other. The last position is
    // either 0.3 above tile 5, covering it, or at x 12, leaving it open.
    std::vector<Vector3> positions{{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}, {6, 0, 0}, {9, 0, 0}};
    positions.push_back(coverLastB ? Vector3(9, 0.3f, 0) : Vector3(12, 0, 0));
    return MakeLayout(positions);
}

TEST(PlayerTileManagerTest, AStuckRowHandsItsMobsToTheFightOnceAndHalfASecondLater) {
    // After five taps slot 0 has its A mob and slot 1 holds two B tiles. The only open tile left
    // is C, which fits neither slot, and the B that would help lies beneath it, so no move
    // remains.
    RoundFixture round(StuckLayout(true), {A, A, A, B, B, B, C}, 2);
    ASSERT_FALSE(round.tile(5).IsOpened);
    int fights = 0;
    // Counts each change to Fight, so a second start would show even though the final state would
    // look the same.
    Subscription counting(Managers::GameManager::OnAfterStateChanged, [&fights](GameState state) {
        if (state == GameState::Fight)
            ++fights;
    });
    for (int i = 0; i < 5; ++i)
        round.Tap(i);
    // Stops between the two steps: the mobs have been handed over, but the state is still Game.
    // The next half second brings the fight.
    round.engine.RunFor(0.6);
    ASSERT_TRUE(round.manager->HandedOver());
    ASSERT_EQ(round.unitManager->playerUnits.size(), 1u) << "only the mob; the two B tiles take no part";
    EXPECT_EQ(round.unitManager->playerUnits[0].Get(), round.MobOn(0));
    EXPECT_EQ(round.gameManager->State(), GameState::Game);
    round.engine.RunFor(0.5);
    EXPECT_EQ(round.gameManager->State(), GameState::Fight);

    // Asks for the check again after the handover; it must neither add the mob a second time nor
    // start another fight.
    round.manager->CheckForEmptyPlace();
    round.engine.RunFor(1.0);
    EXPECT_EQ(round.unitManager->playerUnits.size(), 1u);
    EXPECT_EQ(fights, 1);
}

TEST(PlayerTileManagerTest, ARowIsNotStuckWhileAnOpenTileCanStillFillASlot) {
    RoundFixture round(StuckLayout(false), {A, A, A, B, B, B, C}, 2);
    for (int i = 0; i < 5; ++i)
        round.Tap(i);
    round.engine.RunFor(2.0);
    // Same taps as in the stuck round, but tile 5 is open and can complete the two B tiles in slot
    // 1, so the manager keeps waiting.
    EXPECT_FALSE(round.manager->HandedOver());
    EXPECT_EQ(round.gameManager->State(), GameState::Game);
    round.Tap(5);
    round.engine.RunFor(2.0);
    EXPECT_TRUE(round.manager->HandedOver());
    EXPECT_EQ(round.gameManager->State(), GameState::Fight);
    // Tile 5 gave slot 1 its mob. Both slots are now taken and the C tile has nowhere to go, so
    // two mobs enter the fight.
    EXPECT_EQ(round.unitManager->playerUnits.size(), 2u);
}

TEST(PlayerTileManagerTest, AnEmptiedBoardEndsThePlayEvenWithFreeSlots) {
    RoundFixture round(Row(3), {A, A, A}, 4);
    for (int i = 0; i < 3; ++i)
        round.Tap(i);
    // Three slots are still free here, but no tile is left to fill them; the time covers the
    // landing and the delay before the fight.
    round.engine.RunFor(1.5);
    EXPECT_EQ(round.gameManager->State(), GameState::Fight);
    EXPECT_EQ(round.unitManager->playerUnits.size(), 1u);
}

TEST(PlayerTileManagerTest, IdleHintPulsesAnOpenTileMatchingAPartlyFilledSlot) {
    struct Case {
        const char* what;
        bool fillSlot;
        bool pulses;
    };
    for (const Case& c :
         {Case{"a slot holds one C tile", true, true}, Case{"no slot is partly filled", false, false}}) {
        // Tile 0 is the C tile sent to the slot; 1 is an open A, 2 an open C.
        RoundFixture round(Row(3), {C, A, C}, 3);
        // Every tile gets a Scaler, so tile 1 staying still shows that the hint chose by kind and
        // not that the tile was unable to pulse.
        for (int i = 0; i < 3; ++i)
            round.tile(i).gameObject().AddComponent<Scaler>();
        if (c.fillSlot)
            round.Tap(0);
        round.engine.RunFor(1.0);  // the tile has landed and the scalers have grown in
        Vector3 before = round.tile(2).transform().localScale;
        Vector3 other = round.tile(1).transform().localScale;
        // Shortens the wait by setting the timer directly; the 0.3 seconds that follow run past
        // its end and into the pulse.
        round.grid->tempTimer = 0.05f;  // the idle timer is about to run out
        round.engine.RunFor(0.3);
        // Comparing the result with the flag covers both cases: growth of more than 0.05 must
        // appear with a C tile in the slot and must not appear without one.
        EXPECT_EQ(round.tile(2).transform().localScale.x > before.x + 0.05f, c.pulses) << c.what;
        EXPECT_EQ(round.tile(1).transform().localScale, other) << c.what;
    }
}

TEST(PlayerTileManagerTest, OnlyATapOnAnOpenSelectableTileDuringPlaySendsIt) {
    struct Case {
        const char* what;
        bool opened;
        int layer;
        GameState state;
        bool sent;
    };
    // Each refused case differs from the first in exactly one condition, so a failure points to
    // the check that let the tap through.
    const std::vector<Case> cases = {
        {"an open tile during play", true, 0, GameState::Game, true},
        {"a tile that is not open", false, 0, GameState::Game, false},
        {"a layer outside the mask", true, 3, GameState::Game, false},
        {"during the fight", true, 0, GameState::Fight, false},
        {"in the main menu", true, 0, GameState::MainMenu, false},
    };
    for (const Case& c : cases) {
        RoundFixture round(Row(1), {A}, 2);
        Input::Attach(round.engine);
        auto& selector = round.manager->gameObject().AddComponent<RaycastSelectPlate>();
        // The mask has only bit 0 set, so layer 0 passes and layer 3, which is bit 3, does not.
        selector.whatIsInteractable = 1 << 0;
        round.tile(0).gameObject().AddComponent<BoxCollider>();
        round.tile(0).gameObject().layer = c.layer;
        round.tile(0).IsOpened = c.opened;
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        // The small offset in z keeps the view from being exactly vertical, where the view
        // direction is parallel to the up axis and LookAt has no definite roll.
        eye.transform().localPosition = Vector3(0, 8, -0.01f);
        eye.transform().LookAt(Vector3::Zero());
        Camera& camera = eye.AddComponent<Camera>();
        round.engine.RunFrame();
        if (c.state != GameState::Game)
            round.gameManager->ChangeState(c.state);

        // Projecting the tile's own position puts the pointer on it without depending on the
        // screen size.
        Vector3 screen = camera.WorldToScreenPoint(round.tile(0).transform().position());
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, {screen.x, screen.y}));
        // Press and release are handled in separate frames, as with a real tap.
        round.engine.RunFrame();
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, {screen.x, screen.y}));
        round.engine.RunFrame();
        EXPECT_EQ(SlotHolding(round, 0) == 0, c.sent) << c.what;
    }
}

}  // namespace
}  // namespace Pelotrix
