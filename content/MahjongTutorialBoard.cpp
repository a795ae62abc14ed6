/*
 * Builds the tutorial's board and its two messages. The template creates the twelve tiles of
 * kLayout under one root and registers them with the grid in that order; three start selectable,
 * with a rim and an arrow, and the others wait on a layer of their own. Tile data comes from the
 * level asset, with a fallback for missing kinds. The texts are built separately and handed to the
 * tutorial slot row, which must already be in the scene.
 */
#include "content/MahjongTutorialBoard.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LocationScreen.h"
#include "foundation/EnumTraits.h"
#include "mahjong/GridManagerTutorial.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/SharedMaterialLook.h"
#include "mahjong/TileTutorial.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/TutorialBoardFinish.h"

namespace Pelotrix::Content {

namespace {

constexpr Vector3 kBoardCentre{0, 0, 1.4f};
// The height of 0.3 is also the y of the raised row in kLayout, so that row rests on the tiles
// beneath it; change the two together.
constexpr Vector3 kTileScale{1, 0.3f, 1};
// Tiles wait here, outside the selector's mask, until the third taken tile frees them.
constexpr int kWaitingLayer = 9;
constexpr Color kOutline = Color::FromRgb(0xFFC93C);
constexpr Color kTakenOutline = Color(1, 1, 1, 0.9f);
constexpr Color kArrow = Color::FromRgb(0xE63946);

constexpr const char* kFirstText = "Tap the glowing tiles. Three alike make a fighter!";
constexpr const char* kSecondText = "Now clear the board. Two fighters alike merge into a stronger one!";

struct TutorialTile {
    int kind;  // index into kKinds
    Vector3 position;
    bool first;  // selectable from the start, with an arrow and a pulsing outline
};

// Order matters: kLayout refers to these by index, KindData falls back to the same index, and the
// looks are dealt in this order. The layout uses the first kind six times and the others three
// times each, which is whole threes throughout.
constexpr std::array<MobType, 3> kKinds{MobType::Owl, MobType::Bizun, MobType::CrabRed};

// The three first tiles in front; behind them a second layer of that kind lies across two rows
// of the other kinds, so the second fighter of the first kind comes before the others open.
constexpr std::array<TutorialTile, 12> kLayout{{
    {0, {-1, 0, -1.2f}, true},
    {0, {0, 0, -1.2f}, true},
    {0, {1, 0, -1.2f}, true},
    {0, {-1, 0.3f, 0.5f}, false},
    {0, {0, 0.3f, 0.5f}, false},
    {0, {1, 0.3f, 0.5f}, false},
    {1, {-1, 0, 0}, false},
    {1, {0, 0, 0}, false},
    {1, {1, 0, 0}, false},
    {2, {-1, 0, 1}, false},
    {2, {0, 0, 1}, false},
    {2, {1, 0, 1}, false},
}};

// Position and scale are local, so a scaled parent also scales what is built here.
GameObject& Shape(Scene& scene, const std::string& name, Transform& parent, MeshKind kind, Vector3 position,
                  Vector3 scale, Color color) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.material.color = color;
    return renderer.gameObject();
}

TileSOPtr KindData(const LevelEnvSO& level, size_t index) {
    // The authored kind wins wherever the level has it. Otherwise the catalogue entry at the same
    // index stands in, and a catalogue too short for that gives null, which callers have to
    // handle.
    if (TileSOPtr data = level.MobTile(kKinds[index]))
        return data;
    // A catalogue without the authored kind still gives the board three kinds.
    return index < level.mobTiles.size() ? level.mobTiles[index] : nullptr;
}

}  // namespace

bool TutorialBoardDue() {
    return TutorialBoardFinish::Due();
}

Template TutorialBoardTemplate() {
    return [](Scene& scene) -> GameObject& {
        LayerMask::SetLayerName(kWaitingLayer, "TileWaiting");
        LevelEnvSOPtr level = MahjongLevelAsset();
        GameObject& root = scene.CreateObject("Board_Tutorial");
        root.transform().localPosition = kBoardCentre;
        auto& grid = root.AddComponent<GridManagerTutorial>();
        root.AddComponent<TutorialBoardFinish>();

        // One material serves all three rims, so a change to its colour shows on all of them at
        // once. The second is shared in the same way, for tiles that have been taken.
        auto outline = std::make_shared<Material>();
        outline->color = kOutline;
        auto taken = std::make_shared<Material>();
        taken->color = kTakenOutline;
        std::vector<MobType> kinds;
        for (size_t i = 0; i < kKinds.size(); ++i) {
            // A kind without data is left out, so the kinds after it move up and take earlier
            // looks.
            if (TileSOPtr kind = KindData(*level, i))
                kinds.push_back(kind->MobType());
        }
        auto looks = std::make_shared<BoardTileLooks>(kinds);
        for (const TutorialTile& authored : kLayout) {
            TileSOPtr kind = KindData(*level, static_cast<size_t>(authored.kind));
            // A tile without data is still created, under a plain name, so the layout and the grid
            // keep their full count.
            GameObject& object =
                scene.CreateObject(kind ? "Tile_" + ToString(kind->MobType()) : "Tile", &root.transform());
            object.layer = authored.first ? MahjongTileLayer() : kWaitingLayer;
            // The cast holds because the callback given to AddBoardTile adds a TileTutorial. It
            // also sets the tile's data before returning, so the data is in place for whatever
            // AddBoardTile does after that.
            auto& tile = static_cast<TileTutorial&>(
                AddBoardTile(object, authored.position, kTileScale, looks, [&kind](GameObject& o) -> Tile& {
                    auto& added = o.AddComponent<TileTutorial>();
                    added.tileSO = kind;
                    return added;
                }));
            grid.tiles.emplace_back(tile);
            // From here on only the three starting tiles are dressed.
            if (!authored.first)
                continue;
            // A band around the tile, wider than it and below its face, so it shows as a rim.
            GameObject& rim = Shape(scene, "Outline", object.transform(), MeshKind::Box, {0, -0.1f, 0},
                                    {1.24f, 0.8f, 1.24f}, kOutline);
            auto& look = rim.AddComponent<SharedMaterialLook>();
            look.material = outline;
            // The callback below is kept by the tile, so it holds the rim's look through a Ref: if
            // the rim has gone, swapping the material quietly does nothing.
            Ref<SharedMaterialLook> lookRef(look);
            tile.materialOutline = outline;
            tile.interactedOutline = taken;
            tile.showOutline = [lookRef](const std::shared_ptr<Material>& material) {
                if (SharedMaterialLook* l = lookRef.Get())
                    l->material = material;
            };
            // A child of the board rather than of the tile, so it takes neither the tile's scale
            // nor its movement. Its place is the tile's own layout position raised by 0.75.
            GameObject& arrow =
                Shape(scene, "TutorialArrow", root.transform(), MeshKind::Cone,
                      authored.position + Vector3(0, 0.75f, 0), {0.36f, 0.55f, 0.36f}, kArrow);
            // Half a turn about x, so the cone points down at the tile.
            arrow.transform().localRotation = Quaternion::Euler(180, 0, 0);
            tile.arrowObject = &arrow;
        }
        return root;
    };
}

void BuildTutorialBoardTexts(Scene& scene, Transform& root) {
    RectTransform& backdrop =
        Ui::Placed(scene, "TutorialBoardBackdrop", root, Ui::kTop, {0, 215}, {1000, 190});
    auto& image = backdrop.gameObject().AddComponent<UiImage>();
    image.color = Color(1, 1, 1, 0.92f);
    // The backdrop must not catch taps, or it would block whatever lies behind it.
    image.raycastTarget = false;
    Text& first = Ui::Label(scene, "TutorialBoardFirstMessage", backdrop.transform(), kFirstText, 48,
                            Ui::kInk, Ui::kCentre, {}, {940, 170});
    Text& second = Ui::Label(scene, "TutorialBoardSecondMessage", backdrop.transform(), kSecondText, 48,
                             Ui::kInk, Ui::kCentre, {}, {940, 170});
    // Both messages fill the same place on the backdrop, so only one may be active at a time; the
    // first is shown to begin with.
    second.gameObject().SetActive(false);
    // Looked up in the scene, so the slot row has to be built before this runs. Without one the
    // error is logged and the first message stays up, with nothing here to replace it by the
    // second.
    if (auto* slots = scene.FindObjectOfType<PlayerTileManagerTutorial>()) {
        slots->firstMessage = &first;
        slots->secondMessage = &second;
        slots->textBackgroundImage = &image;
    } else {
        Debug::LogError("The tutorial board's texts found no tutorial slot row");
    }
}

}  // namespace Pelotrix::Content
