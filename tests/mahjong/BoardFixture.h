#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mahjong/BoardLayout.h"
#include "mahjong/Tile.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace Pelotrix::Testing {

// Builds a layout's tiles as scene objects in one creation step, each tile answering its
// board query from the layout's geometry, and records what each tile's look was told.
// `addTile` adds the tile component of tile i (a plain Tile when empty).
class BoardFixture {
public:
    using AddTile = std::function<Tile&(GameObject& object, int index)>;

    explicit BoardFixture(BoardLayout layoutToBuild, AddTile addTile = nullptr)
        : layout(std::move(layoutToBuild)) {
        looks = std::make_shared<std::vector<std::vector<bool>>>(layout.positions.size());
        objects = std::make_shared<std::vector<GameObject*>>();
        Template board = [this, addTile](Scene& scene) -> GameObject& {
            GameObject& root = scene.CreateObject("Board");
            for (int i = 0; i < layout.TileCount(); ++i) {
                GameObject& object = scene.CreateObject("Tile " + std::to_string(i), &root.transform());
                object.tag = "Tile";
                object.transform().localPosition = layout.positions[static_cast<size_t>(i)];
                object.transform().localScale = layout.tileScale;
                objects->push_back(&object);
                Tile& tile = addTile ? addTile(object, i) : object.AddComponent<Tile>();
                auto geometry = layout;
                auto all = objects;
                tile.boxCastAll = [geometry, all](const BoxSweep& sweep) {
                    std::vector<GameObject*> hits;
                    for (int hit : geometry.Sweep(sweep))
                        hits.push_back((*all)[static_cast<size_t>(hit)]);
                    return hits;
                };
                auto record = looks;
                tile.showOpenState = [record, i](bool opened) {
                    (*record)[static_cast<size_t>(i)].push_back(opened);
                };
            }
            return root;
        };
        Object::Instantiate(board);
        for (GameObject* object : *objects)
            tiles.push_back(Ref<Tile>(object->GetComponent<Tile>()));
    }

    Tile& operator[](int index) const { return *tiles[static_cast<size_t>(index)]; }
    int IndexOf(const Tile* tile) const {
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].Get() == tile)
                return static_cast<int>(i);
        }
        return -1;
    }

    BoardLayout layout;
    std::vector<Ref<Tile>> tiles;
    // Per tile, every open (true) / covered (false) look it was given, in order.
    std::shared_ptr<std::vector<std::vector<bool>>> looks;
    std::shared_ptr<std::vector<GameObject*>> objects;
};

inline BoardLayout MakeLayout(std::vector<Vector3> positions, Vector3 scale = Vector3(1, 0.3f, 1)) {
    BoardLayout layout;
    layout.name = "test";
    layout.tileScale = scale;
    layout.positions = std::move(positions);
    return layout;
}

}  // namespace Pelotrix::Testing
