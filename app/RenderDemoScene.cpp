/*
 * Builds a fixed picture and writes it into a render list. The constructor paints three images,
 * registers each as a texture once and starts two particle systems. After that, Step moves the
 * particles and nothing else, while Fill rebuilds the list from constants, the texture ids and the
 * particles' current state. Fill is const, so two calls with the same screen size and no Step
 * between them describe the same scene. The 3D items go in first, then the interface, whose sizes
 * all scale with the screen width.
 */
#include "app/RenderDemoScene.h"

namespace Pelotrix::App {

namespace {

// Later calls paint over earlier ones, so the face and the green panel have to follow the stripes.
// The card is inset by 2 pixels on each side: 2 + 124 = 126 of 128 across and 2 + 188 = 190 of 192
// down.
Image CardFace() {
    Image card(128, 192, Color::Clear());
    card.FillRoundedRect(2, 2, 124, 188, 14, Color::FromRgb(0xF4E9D0));
    card.Stripes(Color::FromRgb(0xE2CFA5), 6, 18, 45, Image::Blend::Atop);
    card.FillCircle(64, 80, 38, Color::FromRgb(0x6A4FC9));
    card.FillCircle(50, 72, 8, Color::White());
    card.FillCircle(78, 72, 8, Color::White());
    // The black dots are offset by 2 pixels both ways and have half the radius of the white ones,
    // so they stay inside them.
    card.FillCircle(52, 74, 4, Color::Black());
    card.FillCircle(80, 74, 4, Color::Black());
    card.FillTriangle({56, 92}, {72, 92}, {64, 104}, Color::FromRgb(0xF2A33A));
    card.FillRoundedRect(16, 142, 96, 30, 8, Color::FromRgb(0x3A7D44));
    return card;
}

Image EggShell() {
    Image egg(96, 128, Color::Clear());
    egg.FillEllipse(48, 68, 40, 56, Color::FromRgb(0xF7F1E1));
    egg.LinearGradient(Color::FromRgb(0xFFF6DA), Color::FromRgb(0xD9C7A0), 90, Image::Blend::Atop);
    egg.Spots(Color::FromRgb(0x8DB255), 14, 4, 9, 7, Image::Blend::Atop);
    return egg;
}

Image Icon() {
    Image icon(64, 64, Color::Clear());
    // The outer colour has alpha 0, so the glow fades out instead of ending in a hard edge.
    icon.RadialGradient(32, 32, 32, Color::FromRgb(0xFFE066), Color::FromRgb(0xF08C00).WithAlpha(0));
    icon.FillCircle(32, 32, 18, Color::FromRgb(0xFFC300));
    icon.StrokeCircle(32, 32, 18, 3, Color::FromRgb(0xB07800));
    icon.Dots(Color::FromRgb(0xFFF3B0), 1.5f, 8, Image::Blend::Atop);
    return icon;
}

}  // namespace

RenderDemoScene::RenderDemoScene()
    : _cardTexture(TextureRegistry::Default().Register(CardFace())),
      _eggTexture(TextureRegistry::Default().Register(EggShell())),
      _iconTexture(TextureRegistry::Default().Register(Icon())),
      _fireworks(ParticleSettings::Preset(ParticleKind::Fireworks), 11),
      _glow(ParticleSettings::Preset(ParticleKind::Glow), 5) {
    // This is a local copy: the loop flag reaches the particle system only through SetSettings,
    // which comes before Play.
    ParticleSettings fireworks = _fireworks.Settings();
    fireworks.loop = true;
    _fireworks.SetSettings(fireworks);
    _fireworks.SetOrigin({2.2f, 0.5f, 2});
    _glow.SetOrigin({-2.2f, 1.6f, 1});
    _fireworks.Play();
    _glow.Play();
}

void RenderDemoScene::Step(float dt) {
    _fireworks.Step(dt);
    _glow.Step(dt);
}

void RenderDemoScene::Fill(RenderList& list, Vector2 screen) const {
    list.Clear();
    list.clearColor = Color::FromRgb(0x9BD3F0);
    list.camera.position = {0, 5, -10.5f};
    // The direction is the target minus the camera position, (0, -2.2, 3) - (0, 5, -10.5) = (0,
    // -7.2, 13.5), so the position has to be set first.
    list.camera.rotation = Quaternion::LookRotation(Vector3{0, -2.2f, 3} - list.camera.position);
    list.camera.fieldOfView = 60;
    list.light.direction = {0.4f, -1, 0.5f};

    // Ground, then a dozen shapes in three rows.
    list.AddMesh(MeshKind::Box, Matrix4x4::TRS({0, -0.55f, 1}, {}, {9, 0.1f, 9}),
                 {Color::FromRgb(0x7CC36A), kNoTexture, false});
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule,
                              MeshKind::Cone};
    // Shape i takes row i / 4 and column i % 4 while its kind cycles through the five. For i = 6
    // that is row 1, column 2: a sphere at x = -2.4 + 3.2 = 0.8 and z = -1.5 + 2 = 0.5. The loop
    // ends at i = 10, so the last row holds three shapes.
    for (int i = 0; i < kShapeCount - 1; ++i) {
        int row = i / 4, col = i % 4;
        Vector3 position{
            -2.4f + col * 1.6f,
            0.05f + (kinds[i % 5] == MeshKind::Cylinder || kinds[i % 5] == MeshKind::Capsule ? 0.5f : 0),
            -1.5f + row * 2.0f};
        Quaternion rotation = Quaternion::Euler(0, 25.0f * i, 0);
        // This test must name the same kinds as the one in the position: they are both raised by
        // 0.5 and given a smaller vertical scale.
        Vector3 scale = kinds[i % 5] == MeshKind::Cylinder || kinds[i % 5] == MeshKind::Capsule
                            ? Vector3{0.8f, 0.5f, 0.8f}
                            : Vector3{0.9f, 0.9f, 0.9f};
        // Dividing by 11, the number of shapes here, keeps the last hue at 10/11, short of 1 where
        // the colours would start again.
        Color color = Color::FromHsv(i / 11.0f, 0.65f, 0.95f);
        if (i == 9)
            color.a = 0.5f;
        list.AddMesh(kinds[i % 5], Matrix4x4::TRS(position, rotation, scale), {color, kNoTexture, i == 10});
    }
    // A textured card standing up, and an egg on a quad.
    list.AddMesh(MeshKind::Quad,
                 Matrix4x4::TRS({3.2f, 1.3f, 3.2f}, Quaternion::Euler(0, 20, 0), {1.4f, 2.1f, 1}),
                 {Color::White(), _cardTexture, true});

    Text3DItem label;
    label.text = "Pelotrix";
    label.position = {0, 2.8f, 3};
    label.fontSize = 0.7f;
    label.color = Color::FromRgb(0x2B2D42);
    label.bold = true;
    list.texts3D.push_back(label);
    _fireworks.AppendTo(list);
    _glow.AppendTo(list);

    // The interface: a top bar, a coin counter, a scroll list clipped to its viewport, buttons.
    float w = screen.x, h = screen.y, u = w / 540.0f;
    // The rectangles and quads from here on add up to kUiQuadCount: bar 1, coin 1, stars 4, list
    // background 1, rows 8, egg 1 and buttons 4 make 20.
    list.AddRect({0, 0, w, 90 * u}, Color::FromRgb(0x2B2D42).WithAlpha(0.85f));
    UiQuad coin;
    coin.rect = {16 * u, 17 * u, 56 * u, 56 * u};
    coin.texture = _iconTexture;
    list.AddQuad(coin);
    UiText coins;
    coins.text = "12 345";
    coins.rect = {84 * u, 0, 200 * u, 90 * u};
    coins.color = Color::White();
    coins.bold = true;
    coins.settings.fontSize = 34 * u;
    coins.settings.alignment = TextAlignment::MiddleLeft;
    list.AddText(coins);

    for (int i = 0; i < 4; ++i) {
        UiQuad star;
        // Stars run leftwards from the right edge. The first spans w - 60u to w - 20u, and a step
        // of 46 against a width of 40 leaves a gap of 6.
        star.rect = {w - (60 + i * 46) * u, 25 * u, 40 * u, 40 * u};
        star.texture = _iconTexture;
        star.color = Color::FromHsv(0.15f * i, 0.3f, 1);
        star.rotation = 15.0f * i;
        list.AddQuad(star);
    }

    Rect view{40 * u, 630 * u, 460 * u, 240 * u};
    list.AddRect(view, Color::White().WithAlpha(0.8f));
    // The rows overrun the view on purpose, to exercise clipping. In units of u the view spans 630
    // to 870: row 0 spans 600 to 660 and loses its top half, row 3 ends exactly at 870, and rows 4
    // to 7 start at 880 or lower, fully outside.
    list.PushClip(view);
    for (int i = 0; i < 8; ++i) {
        Rect row{view.x + 10 * u, view.y - 30 * u + i * 70 * u, view.width - 20 * u, 60 * u};
        list.AddRect(row, Color::FromHsv(0.08f * i, 0.35f, 1));
        UiText label2;
        label2.text = "Monster " + std::to_string(i + 1);
        label2.rect = {row.x + 16 * u, row.y, row.width - 32 * u, row.height};
        label2.settings.fontSize = 26 * u;
        label2.settings.alignment = TextAlignment::MiddleLeft;
        list.AddText(label2);
    }
    // The clip must end here, because the egg below starts at 880u, under the view's bottom edge.
    list.PopClip();

    UiQuad egg;
    egg.rect = {w * 0.5f - 40 * u, 880 * u, 80 * u, 106 * u};
    egg.texture = _eggTexture;
    egg.rotation = 12;
    list.AddQuad(egg);

    UiText paragraph;
    paragraph.text = "Tap the egg to hatch a monster. Two equal monsters merge into a stronger one.";
    paragraph.rect = {40 * u, 1000 * u, 460 * u, 70 * u};
    paragraph.color = Color::FromRgb(0x1D3557);
    paragraph.settings.fontSize = 22 * u;
    paragraph.settings.alignment = TextAlignment::UpperCenter;
    list.AddText(paragraph);

    const char* buttons[] = {"Lab", "Eggs", "Nest", "Cards"};
    for (int i = 0; i < 4; ++i) {
        // Four buttons of 120 with gaps of 12 fill the 540 units: the last one spans 408 to 528.
        // This row is the only part placed from the bottom of the screen.
        Rect r{(12 + i * 132) * u, h - 90 * u, 120 * u, 76 * u};
        list.AddRect(r, Color::FromRgb(i == 0 ? 0xF4A261 : 0xE9C46A));
        UiText t;
        t.text = buttons[i];
        t.rect = r;
        t.color = Color::FromRgb(0x264653);
        t.bold = true;
        t.settings.fontSize = 24 * u;
        t.settings.alignment = TextAlignment::MiddleCenter;
        list.AddText(t);
    }
}

}  // namespace Pelotrix::App
