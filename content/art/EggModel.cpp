/*
 * Gives each egg kind its look and turns that look into a flat shell picture, a shaded portrait
 * and an animated 3D model. One table holds the looks and is read through EggLookOf, which throws
 * for an unknown kind. The shell picture feeds both the portrait, which samples its pixels, and
 * the model, which takes it as a registered texture drawn later. BuildEggModel puts all parts
 * under one root, hands references to them to an EggRig, and animates a pivot whose clip events
 * call back into that rig. The look is applied last, once the rig holds its parts.
 */
#include "content/art/EggModel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/Exceptions.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PictureFactory.h"

namespace Pelotrix::Content::Art {

namespace {

using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Rare;
using P = ShellPattern;
using A = EggAttachment;

constexpr Color kGold = Color::FromRgb(0xF5C518);
constexpr Color kSilver = Color::FromRgb(0xD9DEE5);

EggLook Look(EggType type, Rare rare, A attachment, P pattern, uint32_t base, uint32_t second) {
    return {type, rare, attachment, pattern, Color::FromRgb(base), Color::FromRgb(second)};
}

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (auto [time, value] : keys)
        curve.AddKey(time, value);
    return curve;
}

// A shake about z whose swing grows from `from` to `to` degrees over [start, end].
AnimationCurve Shake(float start, float end, float from, float to, float step = 0.1f) {
    AnimationCurve curve;
    // The number of steps is rounded, so when the span is not a whole multiple of `step` the last
    // key falls near `end` rather than on it.
    int n = static_cast<int>(std::round((end - start) / step));
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / n;
        float swing = from + (to - from) * t;
        // The first and last keys are 0, so the shake starts and ends upright, and the sign flips
        // at each key between. Shake(0, 1.2f, 4, 14) has 12 steps: about +4.8 degrees at 0.1 s,
        // -5.7 at 0.2 s and +13.2 at 1.1 s.
        curve.AddKey(start + step * i, i == 0 || i == n ? 0.0f : (i % 2 ? swing : -swing));
    }
    return curve;
}

GameObject& Shape(Scene& scene, const char* name, Transform& parent, MeshKind mesh, Vector3 position,
                  Vector3 scale, Color color, Vector3 euler = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    object.transform().localRotation = Quaternion::Euler(euler);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material.color = color;
    return object;
}

GameObject& Group(Scene& scene, const char* name, Transform& parent) {
    return scene.CreateObject(name, &parent);
}

// Draws the stamp centred on (x, y) and again one image width to either side, so a stamp cut by
// the left or right edge continues at the opposite one. The picture goes round a shell, where
// these two edges meet; the top and bottom are not joined this way.
void Wrapped(Image& image, const Image& stamp, float x, float y) {
    int w = image.Width();
    for (int dx : {-w, 0, w})
        image.DrawImage(stamp, static_cast<int>(x - stamp.Width() / 2.0f) + dx,
                        static_cast<int>(y - stamp.Height() / 2.0f));
}

}  // namespace

// Built once, on the first call, and shared from then on. EggLookOf uses the type's numeric value
// as the index, so each row must stand at the position of its type's value; a row out of place
// gives another egg's look without any exception.
const std::vector<EggLook>& EggLooks() {
    static const std::vector<EggLook> looks = {
        Look(EggType::ArmadilEgg, Rare::Rare, A::Spikes, P::Stripes, 0xE6CCB2, 0xA98467),
        Look(EggType::BizunEgg, Rare::Epic, A::Horns, P::Zigzag, 0xC9A27E, 0x6F4E37),
        Look(EggType::CrabRedEgg, Rare::Common, A::None, P::Spots, 0xFFE5D9, 0xE63946),
        Look(EggType::CrabGreenEgg, Rare::Common, A::Spikes, P::Dots, 0xD8F3DC, 0x52B788),
        Look(EggType::OwlEgg, Rare::Common, A::Wings, P::Waves, 0xEFE6DD, 0x8D6E63),
        Look(EggType::PincerdeerEgg, Rare::Rare, A::Horns, P::Dots, 0xF1DCC2, 0xC68B59),
        Look(EggType::BlueberryEgg, Rare::Rare, A::Leaf, P::Spots, 0xA9B8FF, 0x4361EE),
        Look(EggType::CactusEgg, Rare::Uncommon, A::Spikes, P::Zigzag, 0xB7E4C7, 0x2D9F4A),
        Look(EggType::SpiderbatEgg, Rare::Uncommon, A::Wings, P::Stars, 0x5A4A8A, 0xE0AAFF),
        Look(EggType::WormEgg, Rare::Uncommon, A::Leaf, P::Stripes, 0xF5CB7A, 0xE0A458),
        Look(EggType::BlueFlowerEgg, Rare::Common, A::Leaf, P::Gradient, 0xE3F2FD, 0x4EA8DE),
        Look(EggType::BombEgg, Rare::Rare, A::None, P::Spots, 0x8D99AE, 0x2B2D42),
        Look(EggType::CrabWithBlueShieldEgg, Rare::Common, A::None, P::Stripes, 0xFFE8C2, 0x3A86FF),
        Look(EggType::DarkDragonEgg, Rare::Legendary, A::Horns, P::Stars, 0x3C096C, 0xE0AAFF),
        Look(EggType::FireDragonEgg, Rare::Legendary, A::Wings, P::Zigzag, 0xF77F00, 0xFFDD00),
        Look(EggType::FairyEgg, Rare::Epic, A::Wings, P::Hearts, 0xFFE5EC, 0xFF8FAB),
        Look(EggType::FlowerEgg, Rare::Uncommon, A::Leaf, P::Dots, 0xFFF3B0, 0xFFC300),
        Look(EggType::GhostEgg, Rare::Rare, A::None, P::Gradient, 0xFFFFFF, 0x9FB3C8),
        Look(EggType::MutantEgg, Rare::Epic, A::Spikes, P::Spots, 0xC7F464, 0x55A630),
        Look(EggType::RabbitEgg, Rare::Uncommon, A::None, P::Hearts, 0xFFFFFF, 0xFFB4C8),
        Look(EggType::ScarecrowEgg, Rare::Epic, A::Leaf, P::Stripes, 0xE9D8A6, 0x8B5E34),
        Look(EggType::SnakeEgg, Rare::Legendary, A::Crown, P::Waves, 0x2A9D8F, 0xE9C46A),
        Look(EggType::WolfEgg, Rare::Epic, A::Crown, P::Stripes, 0x6C757D, 0x343A40),
    };
    return looks;
}

const EggLook& EggLookOf(EggType type) {
    // A negative value becomes a huge index here, so the size check rejects it as well. That check
    // also catches a defined type that has no row in the table.
    auto index = static_cast<size_t>(type);
    if (!IsDefined(type) || index >= EggLooks().size())
        throw ArgumentOutOfRangeException("type");
    return EggLooks()[index];
}

Image DrawEggShell(EggType type, int width, int height) {
    const EggLook& look = EggLookOf(type);
    // Width is tested first, so the exception names "width" when both sizes are out of range.
    if (width < 8 || height < 8 || width > 2048 || height > 2048)
        throw ArgumentOutOfRangeException(width < 8 || width > 2048 ? "width" : "height");
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Image image(width, height, look.base);
    Color c = look.pattern2;
    switch (look.pattern) {
        case P::Gradient:
            image.LinearGradient(look.base, c, 90);
            break;
        case P::Spots:
            image.Spots(c, 22, h * 0.05f, h * 0.11f, static_cast<uint64_t>(type) + 1);
            break;
        case P::Stripes:
            // Each stripe is centred on its row: the one at 0.3 covers 0.26 to 0.34 of the height.
            for (float y : {0.3f, 0.5f, 0.7f})
                image.FillRect(0, h * y - h * 0.04f, w, h * 0.08f, c);
            break;
        case P::Zigzag:
            for (float row : {0.36f, 0.64f})
                for (int i = 0; i < 16; ++i) {
                    // The sixteenth tooth ends at the right edge at the same height at which the
                    // first begins on the left, so the row closes round the shell.
                    float x0 = w * i / 16, x1 = w * (i + 1) / 16, y = h * row;
                    image.FillTriangle({x0, y - h * 0.06f}, {(x0 + x1) / 2, y + h * 0.06f},
                                       {x1, y - h * 0.06f}, c);
                    image.FillTriangle({x0, y - h * 0.06f}, {(x0 + x1) / 2, y + h * 0.06f},
                                       {(x0 + x1) / 2, y - h * 0.02f}, c);
                }
            break;
        case P::Stars: {
            Image star = PictureFactory::DrawStar(c, std::max(4, height / 7));
            // Odd rows are shifted by half a step, which staggers the stars. In row 0 the first
            // star is centred on x = 0, so half of it lies outside the picture and shows only
            // through the copy Wrapped draws one width to the right.
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i < 8; ++i)
                    Wrapped(image, star, w * (i + 0.5f * (row % 2)) / 8, h * (0.22f + 0.19f * row));
            break;
        }
        case P::Dots:
            image.Dots(c, h * 0.045f, w / 16);
            break;
        case P::Hearts: {
            Image heart = PictureFactory::DrawHeart(c, std::max(4, height / 7));
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i < 8; ++i)
                    Wrapped(image, heart, w * (i + 0.5f * (row % 2)) / 8, h * (0.22f + 0.19f * row));
            break;
        }
        case P::Waves:
            for (float row : {0.35f, 0.62f})
                for (int x = 0; x < width; ++x) {
                    // Four whole periods fit in the width, so the wave comes back to its starting
                    // height at the right edge and leaves no jump at the seam. One circle per
                    // pixel column overlaps the next and makes a solid line.
                    float y = h * row + std::sin(x / w * 2 * Mathf::PI * 4) * h * 0.05f;
                    image.FillCircle(static_cast<float>(x), y, h * 0.035f, c);
                }
            break;
    }
    // Light from above, a deeper tone below.
    image.LinearGradient(Color::White().WithAlpha(0.35f), Color::Black().WithAlpha(0.12f), 90,
                         Image::Blend::Atop);
    // The comparison relies on the enum's values rising with rarity. Rare itself gets one silver
    // band and anything above it gold, with two bands for Legendary. The trim is painted after the
    // light, so its colour is not shaded.
    if (look.rare >= Rare::Rare) {
        Color trim = look.rare == Rare::Rare ? kSilver : kGold;
        float band = h * 0.05f;
        std::vector<float> rows = {0.5f};
        if (look.rare == Rare::Legendary)
            rows = {0.42f, 0.58f};
        for (float row : rows) {
            image.FillRect(0, h * row - band / 2, w, band, trim);
            // The half-step offset puts the beads at 1/32, 3/32 and so on up to 31/32 of the
            // width, so none is cut by the seam.
            for (int i = 0; i < 16; ++i)
                image.FillCircle(w * (i + 0.5f) / 16, h * row, band * 0.3f, Color::White());
        }
    }
    return image;
}

// The key holds the type's number, so each kind has its own entry. The drawing function captures
// the type by value because it runs after this call has returned.
TextureId EggShellTexture(EggType type) {
    // Drawn when a renderer first shows it: never in a run without a window.
    return TextureRegistry::Default().MemoLater("egg-shell:" + std::to_string(static_cast<int>(type)),
                                                [type] { return DrawEggShell(type); });
}

Image DrawEggPortrait(EggType type, int width, int height) {
    const EggLook& look = EggLookOf(type);
    if (width < 16 || height < 16 || width > 1024 || height > 1024)
        throw ArgumentOutOfRangeException(width < 16 || width > 1024 ? "width" : "height");
    const Image shell = DrawEggShell(type);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The outline: a half-width per height, widest a little below the middle as an egg is.
    const float cx = w * 0.5f, top = h * 0.2f, bottom = h * 0.96f, rx = w * 0.34f;
    // An ellipse whose lower half is stretched and upper half narrowed by the last factor. At 240
    // x 320, rx is 81.6: halfway between middle and base (t = 0.5) the half-width is about 75.6,
    // but halfway up to the tip (t = -0.5) only about 65.7.
    auto halfWidth = [&](float y) {
        float t = (y - top) / (bottom - top) * 2 - 1;  // -1 at the tip, 1 at the base
        if (t <= -1 || t >= 1)
            return 0.0f;
        return rx * std::sqrt(1 - t * t) * (1 + 0.14f * t);
    };
    const Color ink = Color::FromRgb(0x1D1D2B);
    const Color ivory = Color::FromRgb(0xFFF8E7);
    // The outline grows with the picture, 4 pixels at a width of 240, but never gets thinner than
    // 1.5.
    const float line = std::max(1.5f, w / 60);
    Image image(width, height);

    // Decorations behind the shell: wings at the sides, a leaf or horns above. Everything stays
    // a twentieth of the width clear of the picture's sides, so no portrait looks cut off.
    switch (look.attachment) {
        case A::Wings:
            for (float side : {-1.0f, 1.0f}) {
                // The larger ink ellipse goes first, so that the ivory one on top leaves a rim of
                // `line` pixels. At a width of 240 the ink reaches x = 227.6, which leaves 12.4
                // pixels at the side; widening the wings or the line uses up that margin.
                image.FillEllipse(cx + side * rx * 0.92f, h * 0.5f, rx * 0.35f + line, h * 0.2f + line, ink);
                image.FillEllipse(cx + side * rx * 0.92f, h * 0.5f, rx * 0.35f, h * 0.2f, ivory);
                image.FillEllipse(cx + side * rx * 1.0f, h * 0.38f, rx * 0.17f, h * 0.09f, look.pattern2);
            }
            break;
        case A::Horns:
            for (float side : {-1.0f, 1.0f}) {
                // Both base points lie inside the shell's outline, so the shell drawn later covers
                // the foot of the horn and only its upper part shows.
                Vector2 base0{cx + side * rx * 0.2f, top + h * 0.12f},
                    base1{cx + side * rx * 0.75f, top + h * 0.2f};
                Vector2 tip{cx + side * rx * 0.95f, top - h * 0.1f};
                image.FillTriangle({base0.x - side * line, base0.y + line},
                                   {base1.x + side * line, base1.y + line},
                                   {tip.x + side * line * 0.5f, tip.y - line}, ink);
                image.FillTriangle(base0, base1, tip, ivory);
            }
            break;
        case A::Leaf:
            image.FillRect(cx - line, top - h * 0.07f, line * 2, h * 0.09f, Color::FromRgb(0x6B4226));
            image.FillEllipse(cx + rx * 0.4f, top - h * 0.06f, rx * 0.42f, h * 0.05f,
                              Color::FromRgb(0x52B788));
            image.FillEllipse(cx - rx * 0.32f, top - h * 0.045f, rx * 0.32f, h * 0.04f,
                              Color::FromRgb(0x40916C));
            break;
        default:
            break;
    }

    // The shell: the front half of its picture wrapped round the outline, lit as a sphere.
    const Vector3 toLight = Vector3{-0.5f, 0.6f, 0.62f}.Normalized();
    for (int y = 0; y < height; ++y) {
        float py = y + 0.5f;
        float half = halfWidth(py);
        // Rows above the tip and below the base have no shell. Skipping them also keeps the
        // division by `half` further down away from zero.
        if (half <= 0)
            continue;
        for (int x = 0; x < width; ++x) {
            float px = x + 0.5f;
            float d = std::abs(px - cx);
            if (d > half + line)
                continue;
            if (d > half) {
                // The ink is solid up to its last pixel, where it fades: with a half-width of 70
                // and a line of 4, a pixel 73.6 from the centre gets 0.4.
                image.BlendPixel(x, y, ink, std::min(1.0f, half + line - d));
                continue;
            }
            float nx = (px - cx) / half;
            float ny = (py - (top + bottom) * 0.5f) / ((bottom - top) * 0.5f);
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx));
            // The arc sine turns the sideways position into an angle round the shell, so the
            // pattern crowds together towards the sides as on a round body. The result runs from 0
            // at the left edge through 0.25 in the centre to 0.5 at the right; nx = 0.5 gives
            // about 0.33.
            float u = 0.25f + std::asin(std::clamp(nx, -1.0f, 1.0f)) / Mathf::PI * 0.5f;
            float v = (py - top) / (bottom - top);
            // The clamps keep a coordinate that lands on or just past the picture's edge on its
            // last pixel.
            Color c = shell.GetPixel(std::clamp(static_cast<int>(u * shell.Width()), 0, shell.Width() - 1),
                                     std::clamp(static_cast<int>(v * shell.Height()), 0, shell.Height() - 1));
            // Picture rows count downwards while the light's y points up, hence the minus sign on
            // ny.
            Vector3 normal = Vector3{nx * nz, -ny, nz}.Normalized();
            // Ranges from 0.72 on the side turned away to 1.10 facing the light, which is why each
            // channel is capped at 1 below.
            float lit = 0.72f + 0.38f * std::max(0.0f, Vector3::Dot(normal, toLight));
            Color shaded{std::min(1.0f, c.r * lit), std::min(1.0f, c.g * lit), std::min(1.0f, c.b * lit), 1};
            // Coverage is a half where the distance equals the half-width and full from half a
            // pixel further in, which softens the shell's edge.
            image.BlendPixel(x, y, shaded, std::min(1.0f, half - d + 0.5f));
        }
    }
    // A shine on the upper left.
    image.FillEllipse(cx - rx * 0.38f, top + (bottom - top) * 0.28f, rx * 0.13f, h * 0.07f,
                      Color::White().WithAlpha(0.6f));

    // Decorations over the shell: spikes round its sides, a crown on its tip.
    switch (look.attachment) {
        case A::Spikes:
            for (float t : {0.3f, 0.5f, 0.7f})
                for (float side : {-1.0f, 1.0f}) {
                    float y = top + (bottom - top) * t;
                    // The spike's base is set `line` pixels inside the edge, so no gap opens
                    // between it and the curved shell.
                    float edge = cx + side * halfWidth(y);
                    image.FillTriangle({edge - side * line, y - h * 0.045f},
                                       {edge - side * line, y + h * 0.045f}, {edge + side * rx * 0.26f, y},
                                       look.pattern2);
                }
            image.FillTriangle({cx - rx * 0.2f, top + h * 0.02f}, {cx + rx * 0.2f, top + h * 0.02f},
                               {cx, top - h * 0.08f}, look.pattern2);
            break;
        case A::Crown: {
            float y0 = top + h * 0.04f, y1 = top - h * 0.1f, half = rx * 0.5f;
            image.FillRect(cx - half, y0 - h * 0.04f, half * 2, h * 0.05f, kGold);
            for (int i = 0; i < 3; ++i) {
                // The points stand at the left end, the centre and the right end of the band; at a
                // width of 240 that is x = 79.2, 120 and 160.8.
                float x = cx - half + half * i;
                image.FillTriangle({x - half * 0.45f, y0 - h * 0.03f}, {x + half * 0.45f, y0 - h * 0.03f},
                                   {x, y1}, kGold);
            }
            image.FillCircle(cx, y0 - h * 0.015f, h * 0.018f, Color::FromRgb(0xE63946));
            break;
        }
        default:
            break;
    }
    return image;
}

TextureId EggPortrait(EggType type) {
    EggLookOf(type);  // an unknown kind throws here, not when first drawn
    // The size appears both in the key and in the drawing call, and the two must be changed
    // together, or the key would name a size that is not the one drawn.
    return TextureRegistry::Default().MemoLater(
        "egg-portrait:" + std::to_string(static_cast<int>(type)) + ":240x320",
        [type] { return DrawEggPortrait(type, 240, 320); });
}

// Also handed to the rig as its `lookOf`, so the rig can ask for the look of a type without
// knowing the table. The texture in the result may not have been drawn yet.
EggRigLook EggRigLookOf(EggType type) {
    const EggLook& look = EggLookOf(type);
    return {look.attachment, look.rare, look.base, look.pattern2, EggShellTexture(type)};
}

GameObject& BuildEggModel(Scene& scene, EggType type, Transform* parent) {
    // Looked up before any object is created, so an unknown type throws and leaves the scene as it
    // was.
    const EggLook& look = EggLookOf(type);
    Scene::CreationStep step(scene);
    GameObject& root = scene.CreateObject("Egg", parent);
    auto& rig = root.AddComponent<EggRig>();
    rig.type = type;
    rig.lookOf = EggRigLookOf;
    Transform& r = root.transform();

    // The animator sits on this pivot and moves both the whole and the cut egg, which are its
    // children. The monster's place and the puff hang on the root instead, so the egg's jumping
    // and shaking do not carry them along.
    GameObject& pivot = scene.CreateObject("EggPivot", &r);
    Transform& p = pivot.transform();
    GameObject& whole = Group(scene, "egg", p);
    Transform& e = whole.transform();
    GameObject& shellObject =
        Shape(scene, "Shell", e, MeshKind::Sphere, {0, 0.55f, 0}, {0.8f, 1.05f, 0.8f}, Color::White());
    rig.shell = shellObject.GetComponent<MeshRenderer>();
    Shape(scene, "Shine", e, MeshKind::Sphere, {-0.17f, 0.78f, 0.3f}, {0.1f, 0.2f, 0.05f},
          Color::White().WithAlpha(0.7f), {0, 0, 20})
        .GetComponent<MeshRenderer>()
        ->material.unlit = true;

    GameObject& trim =
        Shape(scene, "RareTrim", e, MeshKind::Cylinder, {0, 0.5f, 0}, {0.83f, 0.025f, 0.83f}, kGold);
    rig.rareTrim = trim;
    GameObject& sparkle = Group(scene, "sparkle", e);
    sparkle.transform().localPosition = {0, 0.6f, 0};
    auto& sparkleEffect = sparkle.AddComponent<ParticleEffect>();
    sparkleEffect.loop = true;
    rig.sparkle = sparkle;

    Color ivory = Color::FromRgb(0xFFF8E7);
    // All five decoration groups are built whatever the look's attachment is, and none is hidden
    // here. The rig gets a reference to each one.
    GameObject& wings = Group(scene, "wings", e);
    for (float side : {1.0f, -1.0f}) {
        Shape(scene, "Wing", wings.transform(), MeshKind::Sphere, {0.44f * side, 0.66f, 0.06f},
              {0.12f, 0.42f, 0.3f}, ivory, {0, 0, -30 * side});
        Shape(scene, "WingTip", wings.transform(), MeshKind::Sphere, {0.56f * side, 0.84f, 0.08f},
              {0.08f, 0.24f, 0.2f}, look.pattern2, {0, 0, -45 * side});
    }
    GameObject& horns = Group(scene, "horns", e);
    for (float side : {1.0f, -1.0f})
        Shape(scene, "Horn", horns.transform(), MeshKind::Cone, {0.2f * side, 1.02f, 0}, {0.14f, 0.3f, 0.14f},
              ivory, {0, 0, -28 * side});
    GameObject& spikes = Group(scene, "spikes", e);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * i;
        float rad = a * Mathf::Deg2Rad;
        // The tilt leans each cone outwards, away from the egg's axis: spike 0 stands at x = 0.38
        // and is turned -70 degrees about z, spike 2 stands at z = 0.38 and is turned 70 degrees
        // about x.
        Shape(scene, "Spike", spikes.transform(), MeshKind::Cone,
              {std::cos(rad) * 0.38f, 0.7f, std::sin(rad) * 0.38f}, {0.1f, 0.18f, 0.1f}, look.pattern2,
              Vector3{std::sin(rad) * 70, 0, -std::cos(rad) * 70});
    }
    Shape(scene, "SpikeTop", spikes.transform(), MeshKind::Cone, {0, 1.12f, 0}, {0.12f, 0.2f, 0.12f},
          look.pattern2);
    GameObject& leaf = Group(scene, "leaf", e);
    Color green = Color::FromRgb(0x52B788);
    Shape(scene, "Stem", leaf.transform(), MeshKind::Cylinder, {0, 1.12f, 0}, {0.04f, 0.06f, 0.04f},
          Color::FromRgb(0x6B4226));
    Shape(scene, "LeafRight", leaf.transform(), MeshKind::Sphere, {0.14f, 1.16f, 0}, {0.28f, 0.06f, 0.14f},
          green, {0, 0, 25});
    Shape(scene, "LeafLeft", leaf.transform(), MeshKind::Sphere, {-0.12f, 1.14f, 0.02f},
          {0.22f, 0.05f, 0.12f}, green, {0, 0, -20});
    GameObject& crown = Group(scene, "crown", e);
    Shape(scene, "CrownBand", crown.transform(), MeshKind::Cylinder, {0, 1.06f, 0}, {0.32f, 0.05f, 0.32f},
          kGold);
    for (int i = 0; i < 5; ++i) {
        float rad = 72.0f * i * Mathf::Deg2Rad;
        Shape(scene, "CrownPoint", crown.transform(), MeshKind::Cone,
              {std::cos(rad) * 0.13f, 1.17f, std::sin(rad) * 0.13f}, {0.08f, 0.14f, 0.08f}, kGold);
    }
    Shape(scene, "CrownGem", crown.transform(), MeshKind::Sphere, {0, 1.07f, 0.16f}, {0.07f, 0.07f, 0.05f},
          Color::FromRgb(0xE63946));
    rig.wings = wings;
    rig.horns = horns;
    rig.spikes = spikes;
    rig.leaf = leaf;
    rig.crown = crown;

    GameObject& cut = Group(scene, "eggCut", p);
    Shape(scene, "ShellBottom", cut.transform(), MeshKind::Sphere, {0, 0.3f, 0}, {0.8f, 0.6f, 0.8f},
          Color::White());
    for (int i = 0; i < 10; ++i) {
        float rad = 36.0f * i * Mathf::Deg2Rad;
        // The height alternates between 0.14 and 0.20, which gives a jagged rim. The turn about y
        // points each shard's thin side outwards, so its broad face follows the rim.
        Shape(scene, "Shard", cut.transform(), MeshKind::Cone,
              {std::cos(rad) * 0.34f, 0.56f, std::sin(rad) * 0.34f}, {0.14f, 0.14f + 0.06f * (i % 2), 0.06f},
              look.base, {0, -36.0f * i + 90, 0});
    }
    Shape(scene, "ShellTop", cut.transform(), MeshKind::Sphere, {0.62f, 0.14f, 0.2f}, {0.48f, 0.3f, 0.48f},
          Color::White(), {0, 0, 70});
    // The shards are told apart by name and keep the plain base colour, so renaming them would
    // give them the shell's picture too.
    for (MeshRenderer* renderer : cut.GetComponentsInChildren<MeshRenderer>(true))
        if (renderer->gameObject().name != "Shard")
            renderer->material.texture = EggShellTexture(type);
    cut.SetActive(false);
    rig.eggCut = cut;
    rig.egg = whole;

    GameObject& spawn = scene.CreateObject("monsterSpawn", &r);
    spawn.transform().localPosition = {0, 0.3f, 0};
    // Zero scale keeps the monster out of sight until the reveal clip is played, which nothing in
    // this function does. The clip overshoots to 0.8, dips to 0.66 and settles at 0.7.
    spawn.transform().localScale = Vector3::Zero();
    auto& reveal = spawn.AddComponent<Animation>();
    AnimationClip rise;
    rise.name = "Reveal";
    rise.length = 0.6f;
    rise.AddUniformScaleTrack(Keys({{0, 0}, {0.35f, 0.8f}, {0.5f, 0.66f}, {0.6f, 0.7f}}));
    rise.AddPositionTrack({}, Keys({{0, 0.3f}, {0.35f, 0.5f}, {0.6f, 0.42f}}), {});
    reveal.AddClip(rise);
    rig.monsterSpawn = spawn;

    GameObject& puff = scene.CreateObject("CrackPuff", &r);
    puff.transform().localPosition = {0, 0.6f, 0};
    auto& puffEffect = puff.AddComponent<ParticleEffect>();
    puffEffect.kind = ParticleKind::Burst;
    puffEffect.playOnAwake = false;
    rig.crackPuff = puffEffect;

    // The clips: each one keys every channel it moves, so a state never inherits a pose.
    Ref<EggRig> self = rig;
    // The callbacks below run long after this function has returned, so they capture these
    // references by value and test Get() for null before each use.
    Ref<GameObject> spawnRef = spawn;
    auto& animator = pivot.AddComponent<Animator>();
    rig.animator = animator;

    AnimationClip idle;
    idle.name = ToString(EggAnimations::Idle);
    // The length comes from EggTimes while most key times in these clips are plain numbers, so
    // changing a length there means changing the keys here as well.
    idle.length = EggTimes::IdleLength;
    idle.loop = true;
    idle.AddPositionTrack({}, AnimationCurve::Constant(0, 2, 0), {});
    // Tilt and scale end on the values they began with, so the loop restarts without a jump.
    idle.AddRotationTrack({}, {}, Keys({{0, 0}, {0.5f, 3}, {1, 0}, {1.5f, -3}, {2, 0}}));
    idle.AddScaleTrack(AnimationCurve::Constant(0, 2, 1), Keys({{0, 1}, {1, 1.03f}, {2, 1}}),
                       AnimationCurve::Constant(0, 2, 1));

    AnimationClip intro;
    intro.name = ToString(EggAnimations::Intro);
    intro.length = EggTimes::IntroLength;
    intro.AddPositionTrack({}, Keys({{0, 1.2f}, {0.45f, 0}, {1.2f, 0}}), {});
    // Holding the rotation at zero clears a tilt left over from the clip that played before.
    intro.AddRotationTrack({}, {}, AnimationCurve::Constant(0, 1.2f, 0));
    intro.AddUniformScaleTrack(Keys({{0, 0}, {0.45f, 1.12f}, {0.65f, 0.9f}, {0.85f, 1.04f}, {1.2f, 1}}));
    intro.AddEvent(EggTimes::IntroSetEgg, [self] {
        if (EggRig* rigNow = self.Get())
            rigNow->SetEggStep();
    });

    AnimationClip levelUp;
    levelUp.name = ToString(EggAnimations::LevelUp);
    levelUp.length = EggTimes::LevelUpLength;
    levelUp.AddPositionTrack({}, AnimationCurve::Constant(0, 1.6f, 0), {});
    levelUp.AddRotationTrack({}, {}, Shake(0, 1.2f, 4, 14));
    levelUp.AddUniformScaleTrack(Keys({{0, 1}, {0.8f, 1.25f}, {1.1f, 0.92f}, {1.6f, 1}}));
    levelUp.AddEvent(EggTimes::LevelUpSetEgg, [self] {
        if (EggRig* rigNow = self.Get()) {
            if (ParticleEffect* puffNow = rigNow->crackPuff.Get())
                puffNow->Play();
            rigNow->SetEggStep();
        }
    });

    AnimationClip jump;
    jump.name = ToString(EggAnimations::Jump);
    jump.length = EggTimes::JumpLength;
    jump.AddPositionTrack({}, Keys({{0, 0}, {0.1f, 0}, {0.38f, 0.6f}, {0.66f, 0}, {0.8f, 0}}), {});
    jump.AddRotationTrack({}, {}, AnimationCurve::Constant(0, 0.8f, 0));
    // Width and height move against each other: squashed before take-off at 0.1 s, stretched at
    // the top of the jump at 0.38 s and squashed again on landing at 0.66 s.
    jump.AddScaleTrack(Keys({{0, 1}, {0.1f, 1.15f}, {0.38f, 0.92f}, {0.66f, 1.15f}, {0.8f, 1}}),
                       Keys({{0, 1}, {0.1f, 0.8f}, {0.38f, 1.1f}, {0.66f, 0.82f}, {0.8f, 1}}),
                       Keys({{0, 1}, {0.1f, 1.15f}, {0.38f, 0.92f}, {0.66f, 1.15f}, {0.8f, 1}}));

    AnimationClip cracking;
    cracking.name = ToString(EggAnimations::Cracking);
    cracking.length = EggTimes::CrackingLength;
    cracking.AddPositionTrack({}, AnimationCurve::Constant(0, 2.4f, 0), {});
    // The shake ends at the moment of the event that calls ChangeStep, so the egg is upright when
    // that step runs. Both follow the same constant and stay together if it changes.
    cracking.AddRotationTrack({}, {}, Shake(0, EggTimes::CrackingChange, 2, 12));
    cracking.AddUniformScaleTrack(Keys({{0, 1}, {1.1f, 1.08f}, {1.2f, 1}, {2.4f, 1}}));
    cracking.AddEvent(EggTimes::CrackingChange, [self] {
        if (EggRig* rigNow = self.Get())
            rigNow->ChangeStep();
    });
    cracking.AddEvent(EggTimes::CrackingMonsterAppeared, [self] {
        if (EggRig* rigNow = self.Get())
            rigNow->MonsterAppearedStep();
    });

    // Copied before the clip is moved into the animator, since the name is still needed for the
    // states, the default state and the transition target of the other clips.
    std::string idleName = idle.name;
    animator.AddState(std::move(idle));
    // A new egg starts whole, with its monster hidden inside.
    auto reset = [self, spawnRef] {
        EggRig* rigNow = self.Get();
        if (rigNow == nullptr)
            return;
        if (GameObject* wholeNow = rigNow->egg.Get())
            wholeNow->SetActive(true);
        if (GameObject* cutNow = rigNow->eggCut.Get())
            cutNow->SetActive(false);
        if (GameObject* spawnNow = spawnRef.Get()) {
            // The reveal is stopped before the scale is cleared, because a clip still running
            // could write its own scale again and bring the monster back into view.
            if (auto* revealNow = spawnNow->GetComponent<Animation>())
                revealNow->Stop();
            spawnNow->transform().localScale = Vector3::Zero();
        }
    };
    // Intro and LevelUp undo what an earlier hatching left behind each time they are entered. Jump
    // has no such reset, so it does not restore an egg that has been cut.
    animator.AddState(std::move(intro), idleName).onEntered.push_back(reset);
    animator.AddState(std::move(levelUp), idleName).onEntered.push_back(reset);
    animator.AddState(std::move(jump), idleName);
    // Added without Idle's name, unlike the three states above, so no way back to Idle is given
    // for an egg that has cracked open.
    animator.AddState(std::move(cracking));
    animator.defaultState = idleName;
    AnimatorTransition tap;
    // States are found by name, so this has to be the same text that the cracking clip was given.
    tap.to = ToString(EggAnimations::Cracking);
    tap.trigger = "tap";
    animator.AddTransition(tap);

    // Must stay after every assignment to the rig: `lookOf` and the references to the parts have
    // to be in place before a look is applied to them.
    rig.ApplyLook(type);
    return root;
}

}  // namespace Pelotrix::Content::Art
