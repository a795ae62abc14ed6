/*
 * Renders a monster design in software and composes the portrait around it. DrawMonsterPortrait
 * paints the background, asks RenderDesign for the figure and lays the stars on top;
 * MonsterPortrait registers the result under a key. RenderDesign turns and measures the parts,
 * picks a scale, then sends shaded triangles to Raster, which fills a Target holding two samples
 * per pixel each way. The coverage left in that Target drives the outline and the final averaging,
 * so both must come after the last triangle.
 */
#include "content/art/MonsterPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "foundation/Exceptions.h"
#include "platform/render/PictureFactory.h"

namespace Pelotrix::Content::Art {

namespace {

// The portrait's view: the model turned a little, seen along +z from the front.
Quaternion ViewTurn() {
    // Half a turn less 24 degrees, so 156 about y, shows the front and a little of one side; the 8
    // degrees about x add a slight tilt.
    return Quaternion::Euler(8, 180 - 24, 0);
}

// Sample buffers in row order: sample (x, y) is at y * width + x. A smaller depth is nearer, and
// `covered` records that some part painted the sample, which the outline step relies on.
struct Target {
    int width, height;
    std::vector<Color> color;
    std::vector<float> depth;
    std::vector<uint8_t> covered;
};

struct ScreenVertex {
    float x, y, z;
};

// Fills one triangle with flat colour where it is nearer than what is there (opaque parts)
// or blends it there (translucent parts, drawn after the opaque ones without writing depth).
void Raster(Target& t, ScreenVertex a, ScreenVertex b, ScreenVertex c, Color color, bool blend) {
    // Twice the signed area. Dividing by it makes the weights below positive inside the triangle
    // for either winding, and slivers are dropped first so that the division stays meaningful.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f)
        return;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(t.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(t.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tested at the sample's centre. The weights sum to 1, and as the view has no
            // perspective they interpolate depth exactly.
            float px = x + 0.5f, py = y + 0.5f;
            float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            float z = w0 * a.z + w1 * b.z + w2 * c.z;
            size_t i = static_cast<size_t>(y) * t.width + x;
            // Equal depth fails too, so where two opaque surfaces coincide the one drawn first
            // stays.
            if (z >= t.depth[i])
                continue;
            if (blend) {
                // Over a covered sample, an alpha of 0.4 keeps 60 percent of the old colour. Over
                // an empty one there is nothing to mix with, so the part's own colour is stored as
                // opaque.
                t.color[i] = Color::Lerp(t.covered[i] ? t.color[i] : color, color, color.a).WithAlpha(1);
            } else {
                t.color[i] = color.WithAlpha(1);
                t.depth[i] = z;
            }
            t.covered[i] = 1;
        }
}

}  // namespace

Image RenderDesign(const MonsterDesign& design, int width, int height, float margin, float pixelsPerUnit) {
    constexpr int kSamples = 2;
    Quaternion turn = ViewTurn();
    // The bounds start inverted so that the first vertex replaces both. They are taken after the
    // view turn, because the fit depends on the extent the viewer sees.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    std::vector<Matrix4x4> transforms;
    for (const Part& part : design.parts) {
        Matrix4x4 m = Matrix4x4::TRS({}, turn, Vector3::One()) *
                      Matrix4x4::TRS(part.position, part.rotation, part.scale);
        transforms.push_back(m);
        for (const Vertex& v : Mesh::Get(part.mesh).vertices) {
            Vector3 p = m.MultiplyPoint(v.position);
            min = Vector3::Min(min, p);
            max = Vector3::Max(max, p);
        }
    }
    Target t{width * kSamples, height * kSamples, {}, {}, {}};
    size_t count = static_cast<size_t>(t.width) * t.height;
    t.color.assign(count, Color::Clear());
    t.depth.assign(count, std::numeric_limits<float>::infinity());
    t.covered.assign(count, 0);
    if (design.parts.empty())
        return Image(width, height);

    // In samples, not pixels: a width of 256 gives 256 / 96 * 2, about 5.3. The fit below leaves
    // this much free on both sides, beyond the margin, so the outline is not cut off.
    float outline = std::max(1.0f, width / 96.0f) * kSamples;
    // The floor keeps a completely flat figure from dividing by zero.
    float spanX = std::max(max.x - min.x, 1e-3f), spanY = std::max(max.y - min.y, 1e-3f);
    float k = std::min((t.width - 2 * margin * kSamples - 2 * outline) / spanX,
                       (t.height - 2 * margin * kSamples - 2 * outline) / spanY);
    if (pixelsPerUnit > 0)
        k = std::min(k, pixelsPerUnit * design.scale * kSamples);
    float cx = t.width * 0.5f, cy = t.height * 0.5f;
    float midX = (min.x + max.x) * 0.5f, midY = (min.y + max.y) * 0.5f;
    const Vector3 toLight = Vector3{-0.45f, 0.75f, -0.5f}.Normalized();

    for (int pass = 0; pass < 2; ++pass)
        for (size_t p = 0; p < design.parts.size(); ++p) {
            const Part& part = design.parts[p];
            // All opaque parts go in pass 0, so their depths are in place when pass 1 tests the
            // translucent ones against them.
            bool translucent = part.color.a < 0.99f;
            if (translucent != (pass == 1))
                continue;
            const Mesh& mesh = Mesh::Get(part.mesh);
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                Vector3 w[3];
                ScreenVertex s[3];
                for (int j = 0; j < 3; ++j) {
                    w[j] = transforms[p].MultiplyPoint(mesh.vertices[mesh.indices[i + j]].position);
                    // The middle of the bounds lands on the picture's centre. y is subtracted
                    // because rows count downward; z stays unscaled since it is only compared.
                    s[j] = {cx + (w[j].x - midX) * k, cy - (w[j].y - midY) * k, w[j].z};
                }
                // Taken from the transformed corners, so unevenly scaled parts need no separate
                // transform for normals. Triangles too small to give a direction are skipped
                // before normalizing.
                Vector3 normal = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
                if (normal.SqrMagnitude() < 1e-14f)
                    continue;
                normal = normal.Normalized();
                if (normal.z > 0)  // faces away from a viewer looking along +z
                    continue;
                // Lit parts range from 0.5 when turned away from the light to 1.1 when facing it.
                float light = part.unlit ? 1.0f : 0.5f + 0.6f * std::max(0.0f, Vector3::Dot(normal, toLight));
                Color shaded{part.color.r * light, part.color.g * light, part.color.b * light, part.color.a};
                Raster(t, s[0], s[1], s[2], shaded, translucent);
            }
        }

    // A dark outline round the figure, then the samples averaged down.
    std::vector<uint8_t> edge(count, 0);
    int r = static_cast<int>(outline);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Only uncovered samples can become outline, and they are marked in `edge` rather than
            // `covered`; marking `covered` would let the outline grow from itself during the scan.
            if (t.covered[static_cast<size_t>(y) * t.width + x])
                continue;
            bool near = false;
            for (int dy = -r; dy <= r && !near; ++dy)
                for (int dx = -r; dx <= r && !near; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (dx * dx + dy * dy > r * r || nx < 0 || ny < 0 || nx >= t.width || ny >= t.height)
                        continue;
                    near = t.covered[static_cast<size_t>(ny) * t.width + nx] != 0;
                }
            edge[static_cast<size_t>(y) * t.width + x] = near;
        }
    const Color ink = Color::FromRgb(0x1D1D2B);
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float rr = 0, gg = 0, bb = 0, aa = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    size_t i = static_cast<size_t>(y * kSamples + sy) * t.width + x * kSamples + sx;
                    Color c = t.covered[i] ? t.color[i] : (edge[i] ? ink : Color::Clear());
                    // Colours are weighted by alpha so that clear samples do not darken the rim.
                    // Two ink samples and two clear ones give pure ink at alpha 0.5.
                    rr += c.r * c.a, gg += c.g * c.a, bb += c.b * c.a, aa += c.a;
                }
            if (aa > 0)
                out.SetPixel(x, y, {rr / aa, gg / aa, bb / aa, aa / (kSamples * kSamples)});
        }
    return out;
}

Image DrawMonsterPortrait(MobType type, Stars stars, int size) {
    if (size < 16 || size > 1024)
        throw ArgumentOutOfRangeException("size");
    MonsterDesign design = DesignMonster(type, stars);
    Color family = DnaColor(MonsterDnaType(type));
    float s = static_cast<float>(size);
    Image picture(size, size, Color::Clear());
    picture.FillRoundedRect(0, 0, s, s, s * 0.12f, Color::Lerp(family, Color::White(), 0.55f));
    picture.RadialGradient(s * 0.5f, s * 0.42f, s * 0.62f, Color::Lerp(family, Color::White(), 0.75f),
                           Color::Lerp(family, Color::Black(), 0.1f), Image::Blend::Atop);
    picture.FillEllipse(s * 0.5f, s * 0.8f, s * 0.34f, s * 0.07f, Color(0, 0, 0, 0.18f));
    // Every level is drawn at the one-star figure's size times the body's growth, so a stronger
    // monster fills more of the frame.
    Vector3 min, max;
    DesignBounds(DesignMonster(type, Stars::One), min, max);
    Vector3 span = max - min;
    // At size 256 the larger side of the one-star bounds is given 143.36 pixels. The floor of 0.1
    // prevents a division by zero, and RenderDesign multiplies by the design's own scale.
    float unit = (s * 0.56f) / std::max({span.x, span.y, 0.1f});
    Image figure = RenderDesign(design, size, size, s * 0.03f, unit);
    picture.DrawImage(figure, 0, static_cast<int>(-s * 0.04f));
    // The enum value plus one is the number of stars drawn. For three stars at size 256, each is
    // 42 wide with a gap of 5, 136 in total, so the row starts at x = 60 and y = 208.
    int count = static_cast<int>(stars) + 1;
    int star = std::max(8, size / 6);
    Image starImage = PictureFactory::DrawStar(Color::FromRgb(0xFFC300), star);
    int gap = star / 8;
    int total = count * star + (count - 1) * gap;
    for (int i = 0; i < count; ++i)
        picture.DrawImage(starImage, (size - total) / 2 + i * (star + gap), size - star - size / 40);
    return picture;
}

TextureId MonsterPortrait(MobType type, Stars stars) {
    // The separator keeps pairs such as 1, 12 and 11, 2 apart. The key carries no size because the
    // picture is always drawn at the default one.
    return TextureRegistry::Default().Memo("monster-portrait:" + std::to_string(static_cast<int>(type)) +
                                               ':' + std::to_string(static_cast<int>(stars)),
                                           [=] { return DrawMonsterPortrait(type, stars); });
}

}  // namespace Pelotrix::Content::Art
