/*
 * Plays rounds on the tutorial board and checks where its classes differ from the normal ones.
 * Taps go through the slot manager, which counts taken tiles, switches the instruction texts and
 * moves waiting tiles to the "Tile" layer at the third one. The tiles add an arrow and a pulsing
 * outline that end once a slot takes them. Further tests cover the slots' event and model choice,
 * the hint timer and a missing layer name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mahjong/GridManagerTutorial.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/RoundFixture.h"
#include "mahjong/TileTutorial.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {
namespace {

using Testing::RoundFixture;
using Testing::Row;
constexpr MobType A = RoundFixture::A;
constexpr MobType B = RoundFixture::B;
constexpr int kTileLayer = 8;
// Stays without a name here; it only has to differ from kTileLayer so that a move between layers
// shows.
constexpr int kWaitingLayer = 9;

// A tutorial round whose first `selectable` tiles start on the "Tile" layer and the rest on
// another one, with the row's two instruction texts and their backdrop.
struct TutorialRound {
    // The round is the first member, so its engine exists before the objects below are created.
    // RoundFixture has already run one frame by then, which means the texts reach the manager
    // after that frame, and another frame follows once they are set.
    TutorialRound(std::vector<MobType> kinds, int slotCount, int selectable)
        : round(Row(static_cast<int>(kinds.size())), kinds, slotCount, RoundFixture::Board::Tutorial) {
        // Layer names are shared by the whole process, so the destructor resets them and the next
        // test starts without this one.
        LayerMask::SetLayerName(kTileLayer, "Tile");
        for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
            round.tile(i).gameObject().layer = i < selectable ? kTileLayer : kWaitingLayer;
        backdrop = &GameObject::Create("Backdrop").AddComponent<UiImage>();
        first = &GameObject::Create("First", &backdrop->transform()).AddComponent<Text>();
        second = &GameObject::Create("Second", &backdrop->transform()).AddComponent<Text>();
        // Only the first instruction shows at the start, as stage 0 of the text test expects.
        second->gameObject().SetActive(false);
        manager().firstMessage = first;
        manager().secondMessage = second;
        manager().textBackgroundImage = backdrop;
        round.engine.RunFrame();
    }
    ~TutorialRound() { LayerMask::ResetNames(); }

    // The cast holds because the constructor always asks for Board::Tutorial, for which
    // RoundFixture adds this class. The same goes for tile().
    PlayerTileManagerTutorial& manager() const {
        return static_cast<PlayerTileManagerTutorial&>(*round.manager);
    }
    TileTutorial& tile(int index) const { return static_cast<TileTutorial&>(round.tile(index)); }
    std::string Texts() const {
        // Reads each object's own flag, not the state inherited from its parent. Both texts are
        // children of the backdrop, so hiding the backdrop alone would still give "1" for them.
        auto shown = [](const Component* c) { return c->gameObject().activeSelf() ? "1" : "0"; };
        return std::string("first ") + shown(first) + " second " + shown(second) + " backdrop " +
               shown(backdrop);
    }

    RoundFixture round;
    UiImage* backdrop = nullptr;
    Text* first = nullptr;
    Text* second = nullptr;
};

// Stage n taps tile n - 1, and stage 0 looks at the untouched round. The third tap swaps the texts
// and frees the waiting tiles, and the fourth hides both texts and the backdrop. No frame runs
// between the taps, so TileCount counts a tile when it is sent, not when it lands.
TEST(TutorialBoardTest, TheInstructionsFollowTheTakenTiles) {
    struct Stage {
        int taken;
        const char* texts;
        bool allSelectable;
    };
    const std::vector<Stage> stages{
        {0, "first 1 second 0 backdrop 1", false}, {1, "first 1 second 0 backdrop 1", false},
        {2, "first 1 second 0 backdrop 1", false}, {3, "first 0 second 1 backdrop 1", true},
        {4, "first 0 second 0 backdrop 0", true},  {5, "first 0 second 0 backdrop 0", true},
    };
    TutorialRound tutorial({A, A, A, B, B, B}, 7, 3);
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.taken);
        if (stage.taken > 0)
            tutorial.round.Tap(stage.taken - 1);
        EXPECT_EQ(tutorial.manager().TileCount(), stage.taken);
        EXPECT_EQ(tutorial.Texts(), stage.texts);
        // Tile 5 starts on the waiting layer and is never tapped, so its layer changes only
        // through the release at three taken tiles.
        EXPECT_EQ(tutorial.tile(5).gameObject().layer, stage.allSelectable ? kTileLayer : kWaitingLayer);
    }
}

// The single slot already holds an Owl when the Wolf is tapped. The refused tile must stay open,
// keep its arrow and go on pulsing, and the count must not rise.
TEST(TutorialBoardTest, ATileNoSlotTakesChangesNothing) {
    TutorialRound tutorial({A, B, B}, 1, 3);
    GameObject& arrow = GameObject::Create("Arrow");
    tutorial.tile(1).arrowObject = &arrow;
    tutorial.round.Tap(0);
    tutorial.round.Tap(1);
    EXPECT_TRUE(tutorial.tile(1).IsOpened);
    EXPECT_EQ(tutorial.manager().TileCount(), 1);
    EXPECT_EQ(tutorial.Texts(), "first 1 second 0 backdrop 1");
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_TRUE(tutorial.tile(1).IsColorSwaping());
}

TEST(TutorialBoardTest, ATakenTileHidesItsArrowAndShowsTheTakenOutlineIfItHasOne) {
    struct Case {
        const char* what;
        bool outline;
        bool arrow;
    };
    const std::vector<Case> cases{
        {"outline and arrow", true, true},
        {"arrow only", false, true},
        {"outline only", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialRound tutorial({A, A, A}, 3, 3);
        TileTutorial& tile = tutorial.tile(0);
        GameObject& arrow = GameObject::Create("Arrow");
        if (c.arrow)
            tile.arrowObject = &arrow;
        auto taken = std::make_shared<Material>();
        if (c.outline)
            tile.materialOutline = std::make_shared<Material>();
        // Set in all three cases, so materialOutline alone decides whether the taken outline is
        // shown.
        tile.interactedOutline = taken;
        std::vector<std::shared_ptr<Material>> shown;
        tile.showOutline = [&shown](const std::shared_ptr<Material>& m) { shown.push_back(m); };

        tutorial.round.Tap(0);
        EXPECT_FALSE(tile.IsColorSwaping());
        // In the case without an arrow the object is never attached to the tile and therefore
        // stays active.
        EXPECT_EQ(arrow.activeSelf(), !c.arrow);
        EXPECT_EQ(shown, c.outline ? std::vector<std::shared_ptr<Material>>{taken}
                                   : std::vector<std::shared_ptr<Material>>{});
    }
}

// The alpha of the outline each frame while two tiles share it.
TEST(TutorialBoardTest, ASharedOutlinePulsesOneStepAFrameBetweenSevenTenthsAndOne) {
    RoundFixture round(Row(1), {A}, 1, RoundFixture::Board::Tutorial);
    auto outline = std::make_shared<Material>();
    // Alpha starts outside the pulse range, which makes the reset to 1 visible. Red and green must
    // survive the pulse unchanged.
    outline->color = Color(1, 0.5f, 0, 0.2f);
    std::vector<TileTutorial*> tiles;
    for (int i = 0; i < 2; ++i) {
        // The kind and the shared outline are set inside the template, before the tile sees its
        // first frame.
        Object::Instantiate([&](Scene& scene) -> GameObject& {
            GameObject& object = scene.CreateObject("Outlined");
            auto& tile = object.AddComponent<TileTutorial>();
            tile.tileSO = round.level->MobTile(A);
            tile.materialOutline = outline;
            tiles.push_back(&tile);
            return object;
        });
    }
    std::vector<float> alpha;
    // From 1 to 0.7 is 30 steps of 0.01, so 90 frames hold about three half-cycles.
    for (int frame = 0; frame < 90; ++frame) {
        round.engine.RunFrame();
        alpha.push_back(outline->color.a);
    }
    EXPECT_EQ(outline->color.r, 1);
    EXPECT_EQ(outline->color.g, 0.5f);
    EXPECT_NEAR(alpha.front(), 0.99f, 1e-4f) << "the start sets alpha to 1, the first step lowers it";
    // Within a half-cycle both tiles write the same step, so the material moves one step a
    // frame, not two. Each half-cycle starts from the colour it reads, so at a turn one tile may
    // start a step past the other for a frame.
    int turns = 0;
    int longSteps = 0;
    for (size_t i = 1; i < alpha.size(); ++i) {
        float step = alpha[i] - alpha[i - 1];
        // Counts a turn when two successive steps differ in sign: 0.71, 0.70, 0.71 gives -0.01 and
        // then +0.01. It needs two earlier samples, hence i >= 2.
        turns += i >= 2 && (step > 0) != (alpha[i - 1] - alpha[i - 2] > 0) ? 1 : 0;
        if (std::abs(std::abs(step) - 0.01f) > 1e-4f) {
            ++longSteps;
            EXPECT_NEAR(std::abs(step), 0.02f, 1e-4f) << "frame " << i;
        }
        // The margin is the two steps of 0.01 that a turn may overshoot, plus a little for
        // rounding.
        EXPECT_GE(alpha[i], 0.7f - 0.021f);
        EXPECT_LE(alpha[i], 1.0f + 0.021f);
    }
    EXPECT_LE(longSteps, turns);
    EXPECT_GE(turns, 2) << "down to 0.7, up to 1 and down again";

    // Taken: each tile finishes its running half-cycle and starts no new one.
    for (TileTutorial* tile : tiles)
        tile->OnInteract();
    // 40 frames outlast a half-cycle of about 30, so both tiles have stopped by the first reading.
    // A second 40 would reveal a new half-cycle.
    round.engine.RunFrames(40);
    float settled = outline->color.a;
    round.engine.RunFrames(40);
    EXPECT_EQ(outline->color.a, settled);
}

// Six Owls become two mobs, which merge into one evolved mob. The tutorial slot picks the model of
// star index 0 whatever the selection says, but the kind and the health are still those of the
// evolution.
TEST(TutorialBoardTest, TutorialSlotsRaiseNoTapEventAndSpawnTheOneStarModel) {
    struct Case {
        RoundFixture::Board board;
        int taps;
        const char* model;  // the selection holds Owl at three stars
    };
    const std::vector<Case> cases{{RoundFixture::Board::Normal, 6, "Owl2"},
                                  {RoundFixture::Board::Tutorial, 0, "Owl0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        RoundFixture round(Row(7), {A, A, A, A, A, A, B}, 3, c.board);
        // Levels count from zero, so 2 means three stars and gives the model name its suffix.
        for (Level& entry : round.level->LevelTiles())
            entry.level = 2;
        int taps = 0;
        Subscription counted(PlayerTile::OnTileTapped, [&taps] { ++taps; });
        for (int i = 0; i < 6; ++i)
            round.Tap(i);
        round.Land();
        round.engine.RunFor(1.0);  // the two mobs merge into slot 0
        EXPECT_EQ(taps, c.taps);
        Units::Unit* merged = round.MobOn(0);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(round.slot(0).MobTileType(), MobType::NextEvolution);
        EXPECT_EQ(merged->gameObject().name, c.model);
        EXPECT_FLOAT_EQ(merged->hitPoints, round.level->MobTile(A)->MobNextEvolutionHealth());
    }
}

TEST(TutorialBoardTest, TheBoardDealsNothingAndFirstHintsAfterTenSeconds) {
    RoundFixture round(Row(3), {A, B, A}, 3, RoundFixture::Board::Tutorial);
    auto* grid = dynamic_cast<GridManagerTutorial*>(round.grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GridManagerTutorial::Instance(), grid);
    EXPECT_EQ(PlayerTileManagerTutorial::Instance(), round.manager);
    // RoundFixture gives a tutorial tile only its tileSO and never calls SetTileType on it, so
    // both fields must have been filled from there.
    EXPECT_EQ(round.tile(1).MobType, B) << "the authored kind stays";
    EXPECT_EQ(round.tile(1).MobTile, round.level->MobTile(B));
    int hints = 0;
    Subscription counted(GridManager::OnPlayerAssistEvent,
                         [&hints](const std::vector<Ref<Tile>>&) { ++hints; });
    // The checks fall half a second either side of the hint: none at 9.5 s, one at 10.5 s, two at
    // 20.5 s.
    round.engine.RunFor(9.5);
    EXPECT_EQ(hints, 0);
    round.engine.RunFor(1.0);
    EXPECT_EQ(hints, 1);
    round.engine.RunFor(10.0);
    EXPECT_EQ(hints, 2) << "then every assistTimer (10) seconds";
}

TEST(TutorialBoardTest, FreeingTheTilesWithoutATileLayerLeavesThemWhereTheyAre) {
    TutorialRound tutorial({A, A, A, B}, 3, 3);
    // Takes away the name the constructor registered, so the third tap finds no "Tile" layer. That
    // costs one logged error, and the texts still move on.
    LayerMask::ResetNames();
    size_t errors = Debug::ErrorCount();
    for (int i = 0; i < 3; ++i)
        tutorial.round.Tap(i);
    EXPECT_EQ(tutorial.tile(3).gameObject().layer, kWaitingLayer);
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    EXPECT_EQ(tutorial.Texts(), "first 0 second 1 backdrop 1");
}

}  // namespace
}  // namespace Pelotrix
