/*
 * Reads boards from JSON and works out by box comparisons which tiles lie in the way of a moving
 * box. FromJson flattens a board's layers into one list, so a tile's index is its place in reading
 * order, and both queries answer in those indices. CoveringTiles builds a short upward sweep from
 * a tile and leaves the search to Sweep, which tests every tile on each call.
 */
#include "mahjong/BoardLayout.h"

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"

namespace Pelotrix {

namespace {

// Open intervals: bodies that only touch do not overlap.
bool Overlaps(float minA, float maxA, float minB, float maxB) {
    // Tiles of width 1 centred at 0 and 1 share the edge 0.5, and 0.5 < 0.5 fails, so neighbours
    // stay apart.
    return minA < maxB && minB < maxA;
}

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw CatalogueError(source + ": " + what);
}

float Number(const nlohmann::json& value, const std::string& source, const std::string& where) {
    if (!value.is_number())
        Fail(source, where + " must be a number");
    return value.get<float>();
}

}  // namespace

std::vector<int> BoardLayout::Sweep(const BoxSweep& sweep) const {
    // The sweep is along an axis, so the volume it passes through is one box.
    Vector3 from = sweep.center - sweep.halfExtents;
    Vector3 to = sweep.center + sweep.halfExtents;
    // Along a slanted direction the box built from this would be larger than the path and could
    // report tiles the sweep never meets.
    Vector3 travel = sweep.direction * sweep.maxDistance;
    // Taking min and max allows negative travel: a sweep 0.5 downwards lowers low.y by 0.5 and
    // leaves high.y alone.
    Vector3 low(std::min(from.x, from.x + travel.x), std::min(from.y, from.y + travel.y),
                std::min(from.z, from.z + travel.z));
    Vector3 high(std::max(to.x, to.x + travel.x), std::max(to.y, to.y + travel.y),
                 std::max(to.z, to.z + travel.z));
    Vector3 half = tileScale * 0.5f;
    std::vector<int> hits;
    for (int i = 0; i < TileCount(); ++i) {
        const Vector3& p = positions[static_cast<size_t>(i)];
        if (Overlaps(low.x, high.x, p.x - half.x, p.x + half.x) &&
            Overlaps(low.y, high.y, p.y - half.y, p.y + half.y) &&
            Overlaps(low.z, high.z, p.z - half.z, p.z + half.z))
            hits.push_back(i);
    }
    return hits;
}

std::vector<int> BoardLayout::CoveringTiles(int index) const {
    // A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
    const Vector3& p = positions.at(static_cast<size_t>(index));
    // With the default size the box is 0.333 to each side and runs from 0.1 below the centre to
    // 0.6 above it. A tile 0.3 higher and shifted by 0.5 spans 0 to 1 across and covers; one
    // shifted by 1 starts at 0.5 and does not.
    BoxSweep sweep{p, Vector3(tileScale.x / 3, 0.1f, tileScale.z / 3), Vector3::Up(), 0.5f};
    std::vector<int> covering;
    for (int hit : Sweep(sweep)) {
        // The sweep starts inside the tile's own body, so the tile is among the hits.
        if (hit != index)
            covering.push_back(hit);
    }
    return covering;
}

std::vector<BoardLayout> BoardLayout::FromJson(const nlohmann::json& document, const std::string& source) {
    auto boards = document.is_object() ? document.find("boards") : document.end();
    if (!document.is_object() || boards == document.end() || !boards->is_array() || boards->empty())
        Fail(source, "\"boards\" must be a non-empty list");
    std::vector<BoardLayout> layouts;
    for (size_t b = 0; b < boards->size(); ++b) {
        const nlohmann::json& board = (*boards)[b];
        std::string where = "boards[" + std::to_string(b) + "]";
        if (!board.is_object())
            Fail(source, where + " must be an object");
        BoardLayout layout;
        // A board without a name is called after its place, such as boards[0].
        layout.name = board.value("name", where);
        if (auto scale = board.find("tileScale"); scale != board.end()) {
            if (!scale->is_array() || scale->size() != 3)
                Fail(source, where + ".tileScale must be [x, y, z]");
            layout.tileScale = Vector3(Number((*scale)[0], source, where + ".tileScale"),
                                       Number((*scale)[1], source, where + ".tileScale"),
                                       Number((*scale)[2], source, where + ".tileScale"));
            // Negative sizes would swap a tile's edges in Sweep. Negating the whole test makes NaN
            // fail too.
            if (!(layout.tileScale.x > 0 && layout.tileScale.y > 0 && layout.tileScale.z > 0))
                Fail(source, where + ".tileScale must be above 0 on every axis");
        }
        auto layers = board.find("layers");
        if (layers == board.end() || !layers->is_array() || layers->empty())
            Fail(source, where + ".layers must be a non-empty list");
        for (size_t l = 0; l < layers->size(); ++l) {
            const nlohmann::json& layer = (*layers)[l];
            std::string at = where + ".layers[" + std::to_string(l) + "]";
            if (!layer.is_object())
                Fail(source, at + " must be an object");
            // A missing y turns into a null value, which Number rejects with the same message as
            // text.
            float y = Number(layer.value("y", nlohmann::json()), source, at + ".y");
            auto tiles = layer.find("tiles");
            if (tiles == layer.end() || !tiles->is_array())
                Fail(source, at + ".tiles must be a list");
            for (const nlohmann::json& xz : *tiles) {
                if (!xz.is_array() || xz.size() != 2)
                    Fail(source, at + ".tiles entries must be [x, z]");
                // The pair [2, 3] in a layer at y 0.3 becomes the centre (2, 0.3, 3).
                layout.positions.emplace_back(Number(xz[0], source, at), y, Number(xz[1], source, at));
            }
        }
        // Single layers may be empty; only a board without a tile in any layer is refused.
        if (layout.positions.empty())
            Fail(source, where + " has no tiles");
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

std::vector<BoardLayout> BoardLayout::LoadFile(const std::string& path) {
    return FromJson(ReadCatalogueFile(path), path);
}

}  // namespace Pelotrix
