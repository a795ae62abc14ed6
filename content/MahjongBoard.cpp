/*
 * Makes the templates for boards and their surroundings, and puts together a single tile. A board
 * template creates a root with a GridManager and adds a tile for each layout position; the tiles
 * of one board share one looks object, which supplies the face pictures. A tile changes its
 * appearance through callbacks set here, which take the open state or a sprite name and recolour
 * or retexture its two renderers.
 */
#include "content/MahjongParts.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/MahjongTileFaces.h"
#include "content/MahjongTutorialBoard.h"
#include "foundation/EnumTraits.h"
#include "mahjong/BoardLayout.h"
#include "mahjong/GridManager.h"
#include "mahjong/Scaler.h"
#include "mahjong/Tile.h"
#include "mahjong/TilePhysics.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace Pelotrix::Content::MahjongParts {

namespace {

constexpr Color kTileOpen = Color::FromRgb(0xF7EBCB);
constexpr Color kTileClosed = Color::FromRgb(0x8F8472);

// The kind a tile's sprite names ("tile_Owl" or "Owl"); Empty for any other name.
MobType SpriteKind(const std::string& sprite) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The prefix has five characters; a name with "tile_" further in is left whole and ends
    // up as Empty.
    std::string kindName = sprite.rfind("tile_", 0) == 0 ? sprite.substr(5) : sprite;
    return TryParse<MobType>(kindName).value_or(MobType::Empty);
}

// The looks of a board dealt from the run's selection: one per chosen kind, in slot order. The
// selection is read at the deal (the first face drawn), not when the board is built: a run that
// opens at the board builds it before the save registry has put the chosen cards in the level.
std::shared_ptr<BoardTileLooks> SelectionLooks() {
    return std::make_shared<BoardTileLooks>([] {
        // Empty slots are skipped and the rest close up: five entries with the second one Empty
        // give four kinds. A repeated kind stays repeated, and with no level the list is empty.
        std::vector<MobType> kinds;
        if (LevelEnvSOPtr level = LevelAsset()) {
            for (const Level& entry : level->LevelTiles())
                if (entry.Type != MobType::Empty)
                    kinds.push_back(entry.Type);
        }
        return kinds;
    });
}

// The surroundings share one geometry; a row changes only the name, the colours and the
// decoration's mesh.
struct Surrounding {
    const char* name;
    Color ground;
    Color rim;
    Color decoration;
    MeshKind decorationMesh;
};
// The count must match the rows. A larger one would add an entry with a null name, which cannot be
// joined to a string.
constexpr std::array<Surrounding, 3> kSurroundings{{
    {"Meadow", Color::FromRgb(0x8CC084), Color::FromRgb(0x5E9C5A), Color::FromRgb(0x2D6A4F), MeshKind::Cone},
    {"Dunes", Color::FromRgb(0xE9C46A), Color::FromRgb(0xD4A373), Color::FromRgb(0x588157),
     MeshKind::Capsule},
    {"Frost", Color::FromRgb(0xDDE7F0), Color::FromRgb(0xA9BCD0), Color::FromRgb(0x7FA7C9), MeshKind::Cone},
}};

Template SurroundingTemplate(const Surrounding& look) {
    // Captures the look by value, because the template is called after this function has returned.
    return [look](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject(std::string("Environment_") + look.name);
        // The tops are staggered so that no two surfaces coincide and flicker: the rim ends at
        // -0.35 + 0.25 = -0.1, the arena at -0.12 + 0.05 = -0.07 and the side strips at -0.065 +
        // 0.01 = -0.055.
        Shape(scene, "Ground", &root.transform(), MeshKind::Box, {0, -0.35f, 1.5f}, {30, 0.5f, 30}, look.rim);
        Shape(scene, "Arena", &root.transform(), MeshKind::Box, {0, -0.12f, 1.6f}, {9.6f, 0.1f, 11.4f},
              look.ground);
        // Each side's ground, tinted with its bar colour, and the line between them.
        Shape(scene, "PlayerSide", &root.transform(), MeshKind::Box, {0, -0.065f, kSlotRowZ},
              {9.0f, 0.02f, 1.6f}, Color::Lerp(look.ground, Color::Green(), 0.3f));
        Shape(scene, "EnemySide", &root.transform(), MeshKind::Box, {0, -0.065f, kEnemyRowZ},
              {9.0f, 0.02f, 1.6f}, Color::Lerp(look.ground, Color(1, 0.12f, 0), 0.3f));
        Shape(scene, "MiddleLine", &root.transform(), MeshKind::Box,
              {0, -0.065f, (kSlotRowZ + kEnemyRowZ) / 2}, {9.0f, 0.02f, 0.1f},
              Color::Lerp(look.ground, look.rim, 0.7f));
        // The spots lie outside the arena floor, which reaches 4.8 to either side and from -4.1 to
        // 7.3 in depth, so decorations stay out of the fight.
        const std::array<Vector3, 8> spots{{{-5.2f, 0, -1.5f},
                                            {5.3f, 0, -0.5f},
                                            {-5.6f, 0, 3.5f},
                                            {5.6f, 0, 4.2f},
                                            {-4.8f, 0, 7.8f},
                                            {4.6f, 0, 8.3f},
                                            {-1.5f, 0, 9.2f},
                                            {2, 0, 9.6f}}};
        for (size_t i = 0; i < spots.size(); ++i) {
            // Heights repeat as 0.9, 1.15 and 1.4; raising the centre by half of that keeps the
            // feet at one level.
            float h = 0.9f + 0.25f * static_cast<float>(i % 3);
            Shape(scene, "Decoration", &root.transform(), look.decorationMesh,
                  spots[i] + Vector3(0, h / 2, 0), {0.8f, h, 0.8f}, look.decoration);
        }
        return root;
    };
}

}  // namespace

Template BoardTemplate(const BoardLayout& layout) {
    // Copies the layout, so the template does not depend on the caller's list staying alive.
    return [layout](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Board_" + layout.name);
        root.transform().localPosition = kBoardCentre;
        auto& grid = root.AddComponent<GridManager>();
        // Made inside the template, so a board built later reads the selection afresh instead of
        // reusing old pictures.
        std::shared_ptr<BoardTileLooks> looks = SelectionLooks();
        for (const Vector3& position : layout.positions) {
            GameObject& object = scene.CreateObject("Tile", &root.transform());
            // Must be the layer in the selector's mask, or taps would not find the tile.
            object.layer = kTileLayer;
            grid.tiles.emplace_back(
                AddBoardTile(object, position, layout.tileScale, looks,
                             [](GameObject& o) -> Tile& { return o.AddComponent<Tile>(); }));
        }
        return root;
    };
}

std::vector<Template> SurroundingTemplates() {
    std::vector<Template> environments;
    for (const Surrounding& look : kSurroundings)
        environments.push_back(SurroundingTemplate(look));
    return environments;
}

}  // namespace Pelotrix::Content::MahjongParts

namespace Pelotrix::Content {

using namespace MahjongParts;

// Dresses `object` as a tile. The caller supplies `addTile`, so a board can use its own kind of
// Tile while sharing the body, face and callbacks.
Tile& AddBoardTile(GameObject& object, Vector3 position, Vector3 scale, std::shared_ptr<BoardTileLooks> looks,
                   const std::function<Tile&(GameObject&)>& addTile) {
    Scene& scene = object.scene();
    object.tag = "Tile";
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    object.AddComponent<BoxCollider>();
    auto& body = object.AddComponent<MeshRenderer>();
    body.material.color = kTileOpen;
    // Measured in the tile's own scale: the body's top is at 0.5 and the face spans 0.49 to 0.55,
    // so it is slightly sunk in and stands out by 0.05.
    GameObject& face = Shape(scene, "Face", &object.transform(), MeshKind::Box, {0, 0.52f, 0},
                             {0.84f, 0.06f, 0.84f}, Color::White());
    // The callbacks may outlive the renderers, so they hold references that give null once the
    // renderer is gone and then do nothing.
    Ref<MeshRenderer> bodyRef(body);
    Ref<MeshRenderer> faceRef(face.GetComponent<MeshRenderer>());
    // Added after the collider and the renderers, so they are already there when the tile
    // component arrives.
    Tile& tile = addTile(object);
    tile.boxCastAll = SweepColliders;
    tile.showOpenState = [bodyRef, faceRef](bool opened) {
        if (MeshRenderer* r = bodyRef.Get())
            r->material.color = opened ? kTileOpen : kTileClosed;
        if (MeshRenderer* r = faceRef.Get())
            r->material.color = opened ? Color::White() : Color(0.5f, 0.5f, 0.52f);
    };
    // Holding `looks` here keeps the shared pictures alive as long as a tile may still ask for
    // one. An unknown sprite name asks for the Empty face.
    tile.showSprite = [faceRef, looks](const std::string& sprite) {
        if (MeshRenderer* r = faceRef.Get())
            r->material.texture = looks->Face(SpriteKind(sprite));
    };
    object.AddComponent<Scaler>();
    return tile;
}

}  // namespace Pelotrix::Content
