#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace Pelotrix {
namespace {

// Tiles of a stacked board, as the board's layouts build them: children of a board root, scaled to
// their footprint and thickness, each with a unit box collider and the tag "Tile".
const Vector3 TileScale{1.2f, 0.5f, 1.5f};
const Vector3 BoardOrigin{10, 2, -3};

GameObject& AddTile(GameObject& board, std::string name, Vector3 localPosition, int colliders = 1) {
    GameObject& tile = GameObject::Create(std::move(name), &board.transform());
    tile.tag = "Tile";
    tile.transform().localPosition = localPosition;
    tile.transform().localScale = TileScale;
    for (int i = 0; i < colliders; ++i)
        tile.AddComponent<BoxCollider>();
    return tile;
}

// The covering query of a tile: a box over the middle two thirds of its footprint, 0.2 thick,
// swept 0.5 straight up; every hit on another tile counts, once per hit.
std::vector<std::string> CoveredBy(const GameObject& tile) {
    const Vector3 scale = tile.transform().localScale;
    std::vector<std::string> blockers;
    for (const RaycastHit& hit :
         Physics::BoxCastAll(tile.transform().position(), {scale.x / 3, 0.1f, scale.z / 3}, Vector3::Up(),
                             Quaternion::Identity(), 0.5f))
        if (hit.gameObject() != &tile && hit.gameObject()->CompareTag("Tile"))
            blockers.push_back(hit.gameObject()->name);
    return blockers;
}

struct CoverCase {
    const char* name;
    Vector3 otherPosition;  // on the board, the tile under test at its origin
    bool covers;
};

class BoardCoverThroughColliders : public ::testing::TestWithParam<CoverCase> {
protected:
    Engine engine;
};

TEST_P(BoardCoverThroughColliders, FindsTheTilesOverTheMiddleOfTheFootprint) {
    const CoverCase& c = GetParam();
    GameObject& board = GameObject::Create("Board");
    board.transform().localPosition = BoardOrigin;
    GameObject& tile = AddTile(board, "Tile", {});
    AddTile(board, "Other", c.otherPosition);
    EXPECT_EQ(CoveredBy(tile), c.covers ? std::vector<std::string>{"Other"} : std::vector<std::string>{});
}

// The footprint is 1.2 x 1.5, so the middle two thirds reach 0.4 and 0.5 from the centre; tiles
// are 0.5 thick and the query reaches from 0.1 below the centre to 0.6 above it.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardCoverThroughColliders,
    ::testing::Values(CoverCase{"tile right on top", {0, 0.5f, 0}, true},
                      CoverCase{"tile under this one", {0, -0.5f, 0}, false},
                      CoverCase{"tile on top shifted by half", {0.6f, 0.5f, 0.75f}, true},
                      CoverCase{"tile on top over the outer sixth only", {1.05f, 0.5f, 0}, false},
                      CoverCase{"neighbour at same height reaching into the middle", {0.95f, 0, 0}, true},
                      CoverCase{"neighbour at same height reaching in along z", {0, 0, 1.2f}, true},
                      CoverCase{"neighbour at same height outside the middle", {1.05f, 0, 0}, false},
                      CoverCase{"neighbour edge to edge", {1.2f, 0, 0}, false},
                      CoverCase{"collider starting 0.55 above the centre", {0, 0.8f, 0}, true},
                      CoverCase{"collider starting 0.65 above the centre", {0, 0.9f, 0}, false}),
    [](const ::testing::TestParamInfo<CoverCase>& param) {
        std::string s = param.param.name;
        std::ranges::replace_if(
            s, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return s;
    });

// A tile's own look-up at creation, as the board's tiles make it.
class CoverAtCreation : public Component {
public:
    std::vector<std::string> blockers;

protected:
    void Awake() override { blockers = CoveredBy(gameObject()); }
};

class BoardQueries : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(BoardQueries, TileWithTwoCollidersIsFoundTwice) {
    GameObject& board = GameObject::Create("Board");
    GameObject& tile = AddTile(board, "Tile", {});
    AddTile(board, "Double", {0.3f, 0.5f, 0}, 2);
    AddTile(board, "Single", {-0.3f, 0.5f, 0});
    EXPECT_EQ(CoveredBy(tile), (std::vector<std::string>{"Double", "Double", "Single"}));
}

TEST_F(BoardQueries, TilesBuiltByOneTemplateFindEachOtherInTheirAwake) {
    // The lowest tile is built first: its Awake must still find the tiles built after it.
    Template layout = [](Scene& scene) -> GameObject& {
        GameObject& board = scene.CreateObject("Layout");
        const struct {
            const char* name;
            Vector3 position;
        } tiles[] = {{"Bottom", {0, 0, 0}}, {"Middle", {0.3f, 0.5f, 0}}, {"Top", {0, 1, 0}}};
        for (const auto& t : tiles)
            AddTile(board, t.name, t.position).AddComponent<CoverAtCreation>();
        return board;
    };
    GameObject& board = Object::Instantiate(layout, BoardOrigin, Quaternion::Identity());
    auto found = [&](const char* name) {
        return board.transform().Find(name)->GetComponent<CoverAtCreation>()->blockers;
    };
    EXPECT_EQ(found("Bottom"), (std::vector<std::string>{"Middle"}));
    EXPECT_EQ(found("Middle"), (std::vector<std::string>{"Top"}));
    EXPECT_TRUE(found("Top").empty());
}

TEST_F(BoardQueries, TileCoveredByTwoIsFreeOnlyWhenBothAreGone) {
    GameObject& board = GameObject::Create("Board");
    board.transform().localPosition = BoardOrigin;
    GameObject& tile = AddTile(board, "Tile", {});
    GameObject& left = AddTile(board, "Left", {-0.6f, 0.5f, 0});
    GameObject& right = AddTile(board, "Right", {0.6f, 0.5f, 0});
    GameObject& top = AddTile(board, "Top", {0, 1, 0});
    EXPECT_EQ(CoveredBy(tile), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(CoveredBy(left), (std::vector<std::string>{"Top"}));
    EXPECT_TRUE(CoveredBy(top).empty());

    // A tile taken off the board flies away: the moved collider no longer covers anything.
    right.transform().SetPosition({0, 20, 0});
    EXPECT_EQ(CoveredBy(tile), (std::vector<std::string>{"Left"}));
    Object::Destroy(&left);
    EXPECT_TRUE(CoveredBy(tile).empty());
    engine.RunFrame();
    EXPECT_TRUE(CoveredBy(tile).empty());
}

}  // namespace
}  // namespace Pelotrix
