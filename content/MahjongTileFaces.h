#pragma once

#include <array>
#include <functional>
#include <vector>

#include "foundation/Catalogue.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix::Content {

// The shape drawn in the top-left corner of a tile face.
enum class TileMark { Circle, Triangle, Square, Diamond, Star };

// What tells one kind of a board from the others besides its figure: a background colour and
// a mark, so that neither reading the figure nor telling colours apart is needed.
struct TileLook {
    Color background;
    TileMark mark;
};

// One look per card slot, the strongest colours first (a board of fewer kinds uses those). The
// backgrounds stay far apart also as the common colour blindnesses see them (red-weak,
// green-weak, blue-weak).
inline constexpr std::array<TileLook, 5> kTileLooks{{
    {Color::FromRgb(0x08A68C), TileMark::Square},
    {Color::FromRgb(0xF2590C), TileMark::Triangle},
    {Color::FromRgb(0xB06DF2), TileMark::Star},
    {Color::FromRgb(0x9DF2F2), TileMark::Diamond},
    {Color::FromRgb(0xF2F29D), TileMark::Circle},
}};

// The looks of one board's kinds. Kinds take the looks in the order given (the selection's
// order, so five chosen kinds wear five different looks); a kind seen twice keeps its first
// look, and a kind not given takes the next look in turn.
class BoardTileLooks {
public:
    using KindSource = std::function<std::vector<MobType>()>;

    explicit BoardTileLooks(const std::vector<MobType>& kinds);
    // Kinds read from `source` when the first look is asked for (the first face drawn), so a
    // board built before its selection is filled in still follows that selection.
    explicit BoardTileLooks(KindSource source);

    int LookIndex(MobType kind);
    const TileLook& LookOf(MobType kind) { return kTileLooks[static_cast<size_t>(LookIndex(kind))]; }
    // The kind's face in its look, drawn once per run.
    TextureId Face(MobType kind);

private:
    KindSource _source;
    std::vector<MobType> _kinds;
};

// A tile face `size` pixels square: the look's background, the kind's monster (a plain figure
// for a marker kind) and the look's mark in the top-left corner.
Image DrawTileFace(MobType kind, const TileLook& look, int size = 128);

// The square the mark fills, top-left corner and side in pixels of a face `size` wide. The
// mark is drawn last, over anything else there.
struct MarkCorner {
    float x, y, size;
};
MarkCorner TileMarkCorner(int size);

}  // namespace Pelotrix::Content
