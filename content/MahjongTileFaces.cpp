/*
 * Paints tile faces and decides which look each kind of a board wears. BoardTileLooks numbers
 * kinds in the order it meets them, and that number picks the background and mark. Face passes
 * both to DrawTileFace through the texture registry's memo, which layers frame, background,
 * shadow, figure and mark in that order.
 */
#include "content/MahjongTileFaces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/art/MonsterPortrait.h"
#include "platform/render/PictureFactory.h"

namespace Pelotrix::Content {

namespace {

constexpr Color kMarkInk = Color::FromRgb(0x1D2B53);

bool IsMonster(MobType kind) {
    return kind != MobType::Empty && kind != MobType::NextEvolution;
}

// The outline of a mark centred on (cx, cy) that fills a circle of radius r.
std::vector<Vector2> MarkOutline(TileMark mark, float cx, float cy, float r) {
    // Walks once round the centre, placing corners at even angles. A positive inner radius doubles
    // the steps and pulls in every second point, so five corners give the ten points of a star. As
    // y grows downwards in an image, a turn of -90 degrees puts the first point at the top.
    auto around = [&](int corners, float turnDegrees, float inner) {
        std::vector<Vector2> points;
        int steps = inner > 0 ? corners * 2 : corners;
        for (int i = 0; i < steps; ++i) {
            float radius = inner > 0 && i % 2 == 1 ? inner : r;
            float angle =
                (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
            points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
        }
        return points;
    };
    switch (mark) {
        case TileMark::Circle:
            return around(48, 0, 0);
        case TileMark::Triangle:
            // Point up, lowered a little so it sits in the middle of its circle.
            return around(3, -90, 0);
        case TileMark::Square:
            // The 45 degree turn puts the corners on the diagonals, so the sides lie level.
            return around(4, 45, 0);
        case TileMark::Diamond: {
            std::vector<Vector2> points = around(4, -90, 0);
            for (Vector2& p : points)
                p.x = cx + (p.x - cx) * 0.72f;
            return points;
        }
        case TileMark::Star:
            return around(5, -90, r * 0.45f);
    }
    return {};
}

// The mark in ink with a white rim, so it reads on every background.
void PaintMark(Image& face, TileMark mark, const MarkCorner& corner) {
    float r = corner.size * 0.5f;
    float cx = corner.x + r, cy = corner.y + r;
    face.FillPolygon(MarkOutline(mark, cx, cy, r), Color::White());
    // The same outline, shrunk about the same centre: on a 128 pixel face r is about 20.5 and the
    // ink reaches about 14.7, leaving the white showing around it.
    face.FillPolygon(MarkOutline(mark, cx, cy, r * 0.72f), kMarkInk);
}

}  // namespace

MarkCorner TileMarkCorner(int size) {
    float s = static_cast<float>(size);
    return {s * 0.04f, s * 0.04f, s * 0.32f};
}

Image DrawTileFace(MobType kind, const TileLook& look, int size) {
    float s = static_cast<float>(size);
    // A thin darker frame gives the face an edge against the tile body.
    Image face(size, size, Color::Lerp(look.background, Color::Black(), 0.25f));
    // At least one pixel, so the frame survives on small faces: 128 gives 3.2, while 32 would give
    // only 0.8.
    float edge = std::max(1.0f, s * 0.025f);
    face.FillRect(edge, edge, s - 2 * edge, s - 2 * edge, look.background);

    // The figure beside and below the mark, which is drawn over it last.
    int box = static_cast<int>(s * 0.74f);
    // At 128 pixels the box is 94 wide and starts at (30, 28), so it ends inside the face. The
    // mark reaches to about 46 and overlaps it, which is why the mark comes last.
    int left = static_cast<int>(s * 0.24f), top = static_cast<int>(s * 0.22f);
    face.FillEllipse(left + box * 0.5f, top + box * 0.9f, box * 0.36f, box * 0.07f, Color(0, 0, 0, 0.18f));
    if (IsMonster(kind)) {
        face.DrawImage(Art::RenderDesign(Art::DesignMonster(kind, Stars::One), box, box, s * 0.02f), left,
                       top);
    } else {
        PortraitColors plain;
        plain.background = Color::Clear();
        plain.body = Color::Lerp(look.background, Color::Black(), 0.35f);
        plain.accent = Color::Lerp(look.background, Color::White(), 0.5f);
        face.DrawImage(PictureFactory::DrawPortrait(plain, box), left, top);
    }
    PaintMark(face, look.mark, TileMarkCorner(size));
    return face;
}

BoardTileLooks::BoardTileLooks(const std::vector<MobType>& kinds) {
    for (MobType kind : kinds)
        LookIndex(kind);
}

BoardTileLooks::BoardTileLooks(KindSource source) : _source(std::move(source)) {}

int BoardTileLooks::LookIndex(MobType kind) {
    if (_source) {
        // The source is taken out and cleared before it is called, as the nested LookIndex calls
        // would otherwise find it still set and ask it again without end.
        KindSource source = std::move(_source);
        _source = nullptr;
        for (MobType given : source())
            LookIndex(given);
    }
    auto found = std::find(_kinds.begin(), _kinds.end(), kind);
    if (found == _kinds.end()) {
        _kinds.push_back(kind);
        // Adding may move the vector's storage, so the iterator is taken afresh.
        found = _kinds.end() - 1;
    }
    // Looks repeat once they run out: with five of them, the sixth kind wears the first again.
    return static_cast<int>((found - _kinds.begin()) % static_cast<std::ptrdiff_t>(kTileLooks.size()));
}

TextureId BoardTileLooks::Face(MobType kind) {
    int look = LookIndex(kind);
    // The key holds kind and look, so a kind wearing another look on a later board gets its own
    // texture. Size is left out because this call uses the default.
    return TextureRegistry::Default().Memo(
        "tile-face:" + std::to_string(static_cast<int>(kind)) + ':' + std::to_string(look),
        [&] { return DrawTileFace(kind, kTileLooks[static_cast<size_t>(look)]); });
}

}  // namespace Pelotrix::Content
