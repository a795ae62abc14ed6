#include "content/Mahjong.h"

#include "content/GameAssets.h"
#include "content/LocationScreen.h"
#include "content/MahjongTutorialBoard.h"
#include "content/Services.h"
#include "content/art/MonsterDesign.h"
#include "content/art/MonsterModel.h"
#include "content/art/MonsterPortrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "mahjong/BoardLayout.h"
#include "mahjong/CameraFacer.h"
#include "mahjong/CameraManager.h"
#include "mahjong/GridManager.h"
#include "mahjong/LevelEnvSO.h"
#include "mahjong/PlayerTile.h"
#include "mahjong/PlayerTileManager.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/PlayerTileTutorial.h"
#include "mahjong/RaycastSelectPlate.h"
#include "mahjong/RaycastSelectPlateTutorial.h"
#include "mahjong/Rotator.h"
#include "mahjong/Scaler.h"
#include "mahjong/Tile.h"
#include "mahjong/TilePhysics.h"
#include "monetization/AdsListener.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/Dynamometr.h"
#include "round/FighterPose.h"
#include "round/FireworkVictoryPlay.h"
#include "round/GameManager.h"
#include "round/LoseScreen.h"
#include "round/MahjonButtons.h"
#include "round/MahjongTutor.h"
#include "round/NeedleSwing.h"
#include "round/SceneCreator.h"
#include "round/Unit.h"
#include "round/UnitManager.h"
#include "round/WinLoseMajhong.h"
#include "round/WinScreen.h"
#include "shell/HiddenWhile.h"
#include "shell/MainCanvas.h"
#include "shell/UIFadeOut.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

namespace {

constexpr int kTileLayer = 8;
constexpr int kSlotCount = 7;
constexpr float kSlotSpacing = 1.0f;
constexpr float kSlotRowZ = -2.3f;
constexpr Vector3 kBoardCentre{0, 0, 1.4f};
constexpr std::array<float, 5> kEnemySpawnX{-2, -1, 0, 1, 2};
// The tutorial board's fight uses the middle three spawn points only.
constexpr std::array<float, 3> kTutorialEnemySpawnX{-1, 0, 1};
constexpr float kEnemySpawnZ = 5.6f;

constexpr Color kInk = Color::FromRgb(0x1D2B53);
constexpr Color kPaper = Color::FromRgb(0xF4F6FB);
constexpr Color kGold = Color::FromRgb(0xFFC93C);
constexpr Color kTileOpen = Color::FromRgb(0xF7EBCB);
constexpr Color kTileClosed = Color::FromRgb(0x8F8472);
constexpr Color kPad = Color::FromRgb(0x5B6C8F);

// The interface helpers every location screen shares.
using Ui::ButtonStyle;
using Ui::Element;
using Ui::kBottom;
using Ui::kCentre;
using Ui::kTop;
using Ui::Label;
using Ui::MakeButton;
using Ui::Placed;

// Each kind has its own hue, spread around the colour wheel so neighbours differ.
Color KindColor(MobType kind) {
    float hue = std::fmod(static_cast<float>(kind) * 0.381966f, 1.0f);
    return Color::FromHsv(hue, 0.62f, 0.92f);
}

// The run's one level asset, which the library's card slots fill. It lives for the whole run:
// entries the deal removes stay removed until the game restarts.
LevelEnvSOPtr LevelAsset() {
    return SharedLevelEnv();
}

const std::vector<BoardLayout>& Layouts() {
    return GameAssets::Current().boards;
}

// A tile face per kind: the kind's portrait, drawn once per run.
TextureId FaceTexture(const std::string& sprite) {
    static std::map<std::string, TextureId> faces;
    auto found = faces.find(sprite);
    if (found != faces.end() && TextureRegistry::Default().Find(found->second) != nullptr)
        return found->second;
    std::string kindName = sprite.rfind("tile_", 0) == 0 ? sprite.substr(5) : sprite;
    MobType kind = TryParse<MobType>(kindName).value_or(MobType::Empty);
    // A kind of the catalogue shows its own monster; anything else a plain figure in its colour.
    if (kind != MobType::Empty && kind != MobType::NextEvolution) {
        TextureId id = TextureRegistry::Default().Register(Art::DrawMonsterPortrait(kind, Stars::One, 128));
        faces[sprite] = id;
        return id;
    }
    Color body = KindColor(kind);
    PortraitColors look;
    look.background = Color::Lerp(body, Color::White(), 0.75f);
    look.body = body;
    look.accent = Color::Lerp(body, Color::White(), 0.45f);
    Image face(128, 128, look.background);
    face.DrawImage(PictureFactory::DrawPortrait(look, 128), 0, 0);
    TextureId id = TextureRegistry::Default().Register(face);
    faces[sprite] = id;
    return id;
}

GameObject& Shape(Scene& scene, const std::string& name, Transform* parent, MeshKind kind, Vector3 position,
                  Vector3 scale, Color color) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.material.color = color;
    return object;
}

ParticleEffect& Effect(Scene& scene, const std::string& name, Transform* parent, ParticleKind kind,
                       Color color, Vector3 position = {}) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.kind = kind;
    effect.color = color;
    effect.playOnAwake = false;
    return effect;
}

// ---- Mobs and enemies ------------------------------------------------------------------

Animator& MobAnimator(GameObject& root) {
    auto& animator = root.AddComponent<Animator>();
    AnimationClip idle{"Idle", 1.2f, true};
    AnimationClip walk{"Walk", 0.6f, true};
    AnimationClip attack{"Attack", 0.35f, false};
    AnimationClip die{"Die", 0.5f, false};
    animator.AddState(idle);
    animator.AddState(walk);
    animator.AddState(attack, "Idle");
    animator.AddState(die);
    animator.defaultState = "Idle";
    animator.AddTransition({"Idle", "Walk", "", "IsMoving", true});
    animator.AddTransition({"Walk", "Idle", "", "IsMoving", false});
    animator.AddTransition({"", "Attack", "IsAttack", "", true});
    animator.AddTransition({"", "Die", "IsDie", "", true});
    return animator;
}

struct MobLook {
    Color body;
    Color eyes = Color::FromRgb(0x22223B);
    int spikes = 0;  // horns on the head
};

// Builds the body of a fighter under `root` and returns its height.
using BodyBuilder = std::function<float(Scene&, GameObject& root, Animator&)>;

// One fighter: the unit on the root with its agent and controller; below it the hit effect
// (first, as the unit plays the first effect it finds), the body, the bar and the crown.
GameObject& BuildFighter(Scene& scene, const std::string& name, float size, const BodyBuilder& buildBody) {
    GameObject& root = scene.CreateObject(name);
    auto& unit = root.AddComponent<Units::Unit>();
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = 2.4f;
    agent.stoppingDistance = 0.95f * size;
    agent.radius = 0.32f * size;
    agent.angularSpeed = 360;
    Animator& animator = MobAnimator(root);
    Effect(scene, "Hit", &root.transform(), ParticleKind::Sparks, Color(1, 0.85f, 0.35f),
           {0, 0.6f * size, 0.5f});

    float height = buildBody(scene, root, animator);

    GameObject& crown = Shape(scene, "Crown", &root.transform(), MeshKind::Cylinder, {0, height + 0.1f, 0},
                              {0.42f, 0.12f, 0.42f}, kGold);
    for (int i = 0; i < 4; ++i) {
        float angle = static_cast<float>(i) * 1.5708f;
        Shape(scene, "CrownPoint", &crown.transform(), MeshKind::Cone,
              {0.4f * std::cos(angle), 1.4f, 0.4f * std::sin(angle)}, {0.3f, 1.6f, 0.3f}, kGold);
    }
    crown.SetActive(false);
    unit.mergedMobCrown = &crown;

    GameObject& bar = scene.CreateObject("HpBar", &root.transform());
    bar.transform().localPosition = {0, height + 0.3f, 0};
    bar.AddComponent<CameraFacer>();
    auto& slider = bar.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = unit.hitPoints;
    Shape(scene, "HpBarBack", &bar.transform(), MeshKind::Box, {}, {0.96f, 0.16f, 0.04f},
          Color(0.1f, 0.1f, 0.12f));
    GameObject& fill = Shape(scene, "HpBarFill", &bar.transform(), MeshKind::Box, {0, 0, -0.03f},
                             {0.9f, 0.11f, 0.04f}, Color::Green());
    fill.GetComponent<MeshRenderer>()->material.unlit = true;
    auto& worldBar = bar.AddComponent<Units::WorldBar>();
    worldBar.slider = &slider;
    worldBar.fill = &fill.transform();
    unit.hpBarSlider = &slider;
    unit.hpBarImage = fill.GetComponent<MeshRenderer>();
    return root;
}

// The enemies' body: a horned capsule with a belly and glaring eyes.
BodyBuilder CapsuleBody(const MobLook& look, float s) {
    return [look, s](Scene& scene, GameObject& root, Animator& animator) {
        GameObject& body = Shape(scene, "Body", &root.transform(), MeshKind::Capsule, {0, 0.5f * s, 0},
                                 {0.62f * s, 0.5f * s, 0.62f * s}, look.body);
        body.AddComponent<Units::MobPose>().animator = &animator;
        Transform& b = body.transform();
        // Children of the body live in its unit space: a capsule of height 2 and radius 0.5.
        Shape(scene, "Belly", &b, MeshKind::Sphere, {0, -0.15f, 0.28f}, {0.6f, 0.8f, 0.45f},
              Color::Lerp(look.body, Color::White(), 0.5f));
        for (float side : {-1.0f, 1.0f}) {
            Shape(scene, "Eye", &b, MeshKind::Sphere, {0.18f * side, 0.45f, 0.42f}, {0.22f, 0.26f, 0.12f},
                  Color::White());
            Shape(scene, "Pupil", &b, MeshKind::Sphere, {0.18f * side, 0.45f, 0.48f}, {0.11f, 0.13f, 0.08f},
                  look.eyes);
        }
        for (int i = 0; i < look.spikes; ++i) {
            float x = (static_cast<float>(i) - (look.spikes - 1) / 2.0f) * 0.28f;
            Shape(scene, "Horn", &b, MeshKind::Cone, {x, 1.0f, -0.05f}, {0.16f, 0.38f, 0.16f},
                  Color::FromRgb(0x2B2D42));
        }
        return 1.3f * s;
    };
}

// The mobs' body: the monster model of the kind at the star level, scaled to stand on a slot pad.
BodyBuilder MonsterBody(MobType kind, Stars stars, float size) {
    return [kind, stars, size](Scene& scene, GameObject& root, Animator& animator) {
        Vector3 low, high;
        Art::DesignBounds(Art::DesignMonster(kind, stars), low, high);
        float designScale = Art::DesignMonster(kind, stars).scale;
        float extent = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) * designScale;
        float fit = extent > 0 ? size / extent : 1;
        GameObject& model = Art::BuildMonsterModel(scene, kind, stars, &root.transform());
        model.transform().localScale = Vector3::One() * fit;
        model.transform().localPosition = {0, -low.y * designScale * fit, 0};
        auto& pose = root.AddComponent<Units::MonsterPose>();
        pose.animator = &animator;
        pose.model = &model.transform();
        pose.clips = model.GetComponent<Art::MonsterModel>()->body;
        pose.unit = root.GetComponent<Units::Unit>();
        return (high.y - low.y) * designScale * fit;
    };
}

// A mob of the kind at star level index `starIndex` (0 to 2): its monster model, a little
// larger with every star.
Template MobTemplate(MobType kind, int starIndex) {
    return [kind, starIndex](Scene& scene) -> GameObject& {
        float size = 0.85f + 0.1f * static_cast<float>(starIndex);
        return BuildFighter(scene, "Mob_" + ToString(kind), size,
                            MonsterBody(kind, static_cast<Stars>(starIndex), size));
    };
}

struct EnemyKind {
    const char* name;
    Color body;
    float hitPoints;
    float damage;
    float attackSpeed;
    float size;
    int horns;
};
constexpr Color kImpColor = Color::FromRgb(0x6A4C93);
constexpr Color kBruteColor = Color::FromRgb(0x3D405B);
constexpr Color kShadeColor = Color::FromRgb(0x9D0208);
// A normal round's five enemies hold out for a minute and need merged mobs to beat.
constexpr std::array<EnemyKind, 3> kEnemyKinds{{
    {"Imp", kImpColor, 260, 9, 1.0f, 0.85f, 2},
    {"Brute", kBruteColor, 400, 13, 1.35f, 1.1f, 3},
    {"Shade", kShadeColor, 200, 13, 0.9f, 0.8f, 1},
}};
// The tutorial board deals twelve tiles: four mobs, two of them merged into one, so three
// mobs fight. Its three enemies look like the normal ones but are weak enough that those
// mobs win whichever kinds are drawn, and still strong enough to land hits.
constexpr std::array<EnemyKind, 3> kTutorialEnemyKinds{{
    {"Imp", kImpColor, 120, 7, 1.0f, 0.85f, 2},
    {"Brute", kBruteColor, 180, 10, 1.35f, 1.1f, 3},
    {"Shade", kShadeColor, 100, 9, 0.9f, 0.8f, 1},
}};

Template EnemyTemplate(const EnemyKind& kind) {
    return [kind](Scene& scene) -> GameObject& {
        MobLook look;
        look.body = kind.body;
        look.eyes = Color::FromRgb(0xFF2E2E);
        look.spikes = kind.horns;
        GameObject& root =
            BuildFighter(scene, std::string("Enemy_") + kind.name, kind.size, CapsuleBody(look, kind.size));
        auto* unit = root.GetComponent<Units::Unit>();
        unit->hitPoints = kind.hitPoints;
        unit->mobDamage = kind.damage;
        unit->attackSpeed = kind.attackSpeed;
        return root;
    };
}

// ---- The board -------------------------------------------------------------------------

Template BoardTemplate(const BoardLayout& layout) {
    return [layout](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Board_" + layout.name);
        root.transform().localPosition = kBoardCentre;
        auto& grid = root.AddComponent<GridManager>();
        for (const Vector3& position : layout.positions) {
            GameObject& object = scene.CreateObject("Tile", &root.transform());
            object.layer = kTileLayer;
            grid.tiles.emplace_back(
                AddBoardTile(object, position, layout.tileScale,
                             [](GameObject& o) -> Tile& { return o.AddComponent<Tile>(); }));
        }
        return root;
    };
}

// ---- Surroundings ----------------------------------------------------------------------

struct Surrounding {
    const char* name;
    Color ground;
    Color rim;
    Color decoration;
    MeshKind decorationMesh;
};
constexpr std::array<Surrounding, 3> kSurroundings{{
    {"Meadow", Color::FromRgb(0x8CC084), Color::FromRgb(0x5E9C5A), Color::FromRgb(0x2D6A4F), MeshKind::Cone},
    {"Dunes", Color::FromRgb(0xE9C46A), Color::FromRgb(0xD4A373), Color::FromRgb(0x588157),
     MeshKind::Capsule},
    {"Frost", Color::FromRgb(0xDDE7F0), Color::FromRgb(0xA9BCD0), Color::FromRgb(0x7FA7C9), MeshKind::Cone},
}};

Template SurroundingTemplate(const Surrounding& look) {
    return [look](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject(std::string("Environment_") + look.name);
        Shape(scene, "Ground", &root.transform(), MeshKind::Box, {0, -0.35f, 1.5f}, {30, 0.5f, 30}, look.rim);
        Shape(scene, "Arena", &root.transform(), MeshKind::Box, {0, -0.12f, 1.6f}, {9.6f, 0.1f, 11.4f},
              look.ground);
        const std::array<Vector3, 8> spots{{{-5.2f, 0, -1.5f},
                                            {5.3f, 0, -0.5f},
                                            {-5.6f, 0, 3.5f},
                                            {5.6f, 0, 4.2f},
                                            {-4.8f, 0, 7.8f},
                                            {4.6f, 0, 8.3f},
                                            {-1.5f, 0, 9.2f},
                                            {2, 0, 9.6f}}};
        for (size_t i = 0; i < spots.size(); ++i) {
            float h = 0.9f + 0.25f * static_cast<float>(i % 3);
            Shape(scene, "Decoration", &root.transform(), look.decorationMesh,
                  spots[i] + Vector3(0, h / 2, 0), {0.8f, h, 0.8f}, look.decoration);
        }
        return root;
    };
}

// ---- Interface -------------------------------------------------------------------------

// A group that starts hidden and fades in when asked.
UIFadeOut& FadeGroup(Scene& scene, const std::string& name, Transform& parent) {
    RectTransform& element = Element(scene, name, parent);
    element.Stretch();
    auto& group = element.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return element.gameObject().AddComponent<UIFadeOut>();
}

RectTransform& ResultPanel(Scene& scene, const std::string& name, Transform& root, const std::string& title,
                           Color titleColor) {
    RectTransform& screen = Element(scene, name, root);
    screen.Stretch();
    screen.gameObject().AddComponent<UiImage>().color = Color(0.05f, 0.07f, 0.15f, 0.55f);
    RectTransform& card = Placed(scene, name + "Card", screen.transform(), kCentre, {0, 40}, {900, 1020});
    card.gameObject().AddComponent<UiImage>().color = kPaper;
    Label(scene, name + "Title", card.transform(), title, 110, titleColor, kTop, {0, 50}, {840, 150});
    return card;
}

AnimationClip PumpClip() {
    AnimationClip clip{"PumpReward", 0.6f, false};
    clip.AddUniformScaleTrack(AnimationCurve({{0, 1, 0, 0}, {0.2f, 1.45f, 0, 0}, {0.6f, 1, 0, 0}}));
    return clip;
}

void BuildWinScreen(Scene& scene, Transform& root, WinLoseMajhong& result) {
    RectTransform& card = ResultPanel(scene, "WinScreen", root, "Victory!", Color::FromRgb(0x2A9D8F));
    GameObject& screenObject = card.transform().parent()->gameObject();
    auto& win = screenObject.AddComponent<WinScreen>();
    result.winScreen = &screenObject.transform();

    // Apart from the sum, also while the sum swells.
    Placed(scene, "RewardCoin", card.transform(), kTop, {-250, 250}, {120, 120})
        .gameObject()
        .AddComponent<UiImage>()
        .texture = PictureFactory::Default().Coin();
    Text& reward =
        Label(scene, "RewardText", card.transform(), "+1000", 110, kInk, kTop, {80, 240}, {400, 140});
    auto& pump = reward.gameObject().AddComponent<Animation>();
    pump.AddClip(PumpClip());
    win.rewardText = &reward;
    win.textAnimation = &pump;

    // The meter swings over its values; its button fixes one and asks for the video.
    UIFadeOut& meterGroup = FadeGroup(scene, "DynamometrGroup", card.transform());
    auto& meter = meterGroup.gameObject().AddComponent<Dynamometr>();
    RectTransform& dial = Placed(scene, "Dial", meterGroup.transform(), kTop, {0, 430}, {760, 120});
    dial.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xDDE3F0);
    const std::array<int, 5> values{2, 3, 5, 3, 2};
    const std::array<Color, 5> zones{Color::FromRgb(0x8ECAE6), Color::FromRgb(0x90BE6D),
                                     Color::FromRgb(0xF9844A), Color::FromRgb(0x90BE6D),
                                     Color::FromRgb(0x8ECAE6)};
    for (size_t i = 0; i < values.size(); ++i) {
        RectTransform& zone = Placed(scene, "Zone", dial.transform(), {0, 0.5f},
                                     {10 + 150.0f * static_cast<float>(i), 0}, {140, 100});
        zone.pivot = {0, 0.5f};
        zone.gameObject().AddComponent<UiImage>().color = zones[i];
        // The value in the zone's lower half, clear of the needle's tip above the zones.
        Label(scene, "ZoneLabel", zone.transform(), "x" + std::to_string(values[i]), 44, kInk, kBottom,
              {0, -2}, {140, 54});
    }
    // A pointer coming down onto the dial's top edge, its tip just above the zones, so that it
    // never hides their values.
    RectTransform& needle = Placed(scene, "Needle", dial.transform(), {0, 0}, {85, 9}, {18, 46});
    needle.pivot = {0.5f, 1};  // the tip: its place on the dial
    needle.gameObject().AddComponent<UiImage>().color = kInk;
    auto& swing = needle.gameObject().AddComponent<Animation>();
    AnimationClip sweep{"Swing", 2.0f, true};
    // Straight there and back at an even pace, so that the zones' values below hold while the
    // needle is over them.
    sweep.AddFloatTrack(NeedleSwing::kPlace,
                        AnimationCurve({{0, 85, 600, 600}, {1, 685, 600, -600}, {2, 85, -600, -600}}));
    Ref<Dynamometr> meterRef(meter);
    auto setValue = [meterRef](int value) {
        return [meterRef, value] {
            if (Dynamometr* m = meterRef.Get())
                m->SwitchMultiply(value);
        };
    };
    // The needle runs 600 units a second; each zone's value holds from the moment it enters.
    for (size_t i = 0; i < values.size(); ++i) {
        float left = 10 + 150.0f * static_cast<float>(i), right = left + 140;
        sweep.AddEvent(std::max(0.0f, (left - 85) / 600), setValue(values[i]));
        sweep.AddEvent(1 + (685 - right) / 600, setValue(values[i]));
    }
    swing.AddClip(sweep);
    swing.playAutomatically = "Swing";
    auto& follow = needle.gameObject().AddComponent<NeedleSwing>();
    follow.swing = &swing;
    follow.needle = &needle;
    Text& meterText =
        Label(scene, "DynamometrText", meterGroup.transform(), "get 2x", 60, kInk, kTop, {0, 560}, {600, 90});
    meter.getTextMesh = &meterText;
    meter.SwitchMultiply(values[0]);
    Button& multiply =
        MakeButton(scene, "MultiplyButton", meterGroup.transform(), kTop, {0, 690}, {620, 150},
                   ButtonStyle{.color = Color::FromRgb(0xF77F00), .caption = {.size = 54}}, "Watch video");
    auto& rw = multiply.gameObject().AddComponent<RWButton>();
    rw.type = RWType::MahjongMultiply;
    multiply.gameObject().AddComponent<Ads::AdsListener>().placementType = ::Ads::PlacementType::Coins;
    win.dynamometrFadeOut = &meterGroup;

    UIFadeOut& declineGroup = FadeGroup(scene, "NoThanksGroup", card.transform());
    Button& noThanks =
        MakeButton(scene, "NoThanksButton", declineGroup.transform(), kBottom, {0, -50}, {460, 110},
                   ButtonStyle{.color = Color::FromRgb(0x8D99AE), .caption = {.size = 54}}, "No, thanks");
    win.noThanksButton = &noThanks;
    win.noThanksFadeOut = &declineGroup;

    UIFadeOut& claimGroup = FadeGroup(scene, "ClaimGroup", card.transform());
    Button& claim =
        MakeButton(scene, "ClaimButton", claimGroup.transform(), kBottom, {0, -190}, {560, 150},
                   ButtonStyle{.color = Color::FromRgb(0x2A9D8F), .caption = {.size = 54}}, "Claim");
    win.claimButton = &claim;
    win.claimButtonFadeOut = &claimGroup;

    Button& home = MakeButton(scene, "WinNurseryButton", card.transform(), {1, 0}, {-30, 30}, {110, 110},
                              ButtonStyle{.color = Color::FromRgb(0x3A86FF), .caption = {.size = 54}}, "<");
    auto& leave = home.gameObject().AddComponent<MahjonButtons>();
    auto& hide = screenObject.AddComponent<Animation>();
    AnimationClip hideClip{"Hide", 0.5f, false};
    hideClip.AddUniformScaleTrack(AnimationCurve::EaseInOut(0, 1, 0.5f, 0));
    hide.AddClip(hideClip);
    leave.animation = &hide;
    screenObject.SetActive(false);
}

void BuildLoseScreen(Scene& scene, Transform& root, WinLoseMajhong& result) {
    RectTransform& card = ResultPanel(scene, "LoseScreen", root, "Defeat", Color::FromRgb(0xE63946));
    GameObject& screenObject = card.transform().parent()->gameObject();
    auto& lose = screenObject.AddComponent<LoseScreen>();
    result.loseScreen = &screenObject.transform();
    Text& body = Label(scene, "LoseText", card.transform(), "The enemies held the field.\nTry another board!",
                       56, kInk, kTop, {0, 300}, {800, 240});
    body.bold = false;
    UIFadeOut& group = FadeGroup(scene, "RestartGroup", card.transform());
    Button& restart =
        MakeButton(scene, "RestartButton", group.transform(), kBottom, {0, -120}, {560, 150},
                   ButtonStyle{.color = Color::FromRgb(0x3A86FF), .caption = {.size = 54}}, "Play again");
    lose.restartButton = &restart;
    lose.restartButtonFadeOut = &group;
    Button& home = MakeButton(scene, "LoseNurseryButton", card.transform(), {1, 0}, {-30, 30}, {110, 110},
                              ButtonStyle{.color = Color::FromRgb(0x8D99AE), .caption = {.size = 54}}, "<");
    home.gameObject().AddComponent<MahjonButtons>().isRestartButton = true;
    screenObject.SetActive(false);
}

void BuildInterface(Scene& scene, bool tutorialBoard) {
    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<MainCanvas>().location = Location::Mahjong;
    Transform& root = canvasObject.transform();

    BuildCoinDisplay(scene, root);

    Text& goal = Label(scene, "MahjongGoal", root, "Three alike make a fighter. Two fighters merge!", 44,
                       kInk, kBottom, {0, -300}, {1000, 110});
    goal.bold = false;

    // The tutorial board teaches with texts of its own; this hint waits for the first normal board.
    if (tutorialBoard) {
        BuildTutorialBoardTexts(scene, root);
    } else {
        RectTransform& hint = Placed(scene, "MahjongTutorHint", root, kCentre, {0, -560}, {940, 200});
        hint.gameObject().AddComponent<UiImage>().color = Color(1, 1, 1, 0.92f);
        hint.gameObject().GetComponent<UiImage>()->raycastTarget = false;
        Label(scene, "MahjongTutorHintText", hint.transform(),
              "Tap the light tiles on top: they fly to your slots.", 46, kInk);
        hint.gameObject().SetActive(false);
        // Waits while the first-time hint's own instruction shows: one instruction at a time.
        auto& hider = hint.gameObject().AddComponent<UI::HiddenWhile>();
        hider.group = &hint.gameObject().AddComponent<CanvasGroup>();
        hider.otherNames = {"MahjongTutorial"};
        scene.CreateObject("MahjongTutor").AddComponent<MahjongTutor>().tutor = &hint.transform();
    }

    auto& result = canvasObject.AddComponent<WinLoseMajhong>();
    BuildWinScreen(scene, root, result);
    BuildLoseScreen(scene, root, result);
}

// ---- The world -------------------------------------------------------------------------

void BuildCamera(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::FromRgb(0x9BD3F0);
    camera.fieldOfView = CameraManager::kFieldOfView;

    GameObject& menu = scene.CreateObject("CameraMainMenu");
    menu.transform().localPosition = {0, 15, -10};
    menu.transform().LookAt(Vector3{0, 0, 2});
    auto& menuRig = menu.AddComponent<CameraRig>();
    menuRig.fieldOfView = 60;
    cameraObject.transform().localPosition = menu.transform().localPosition;
    cameraObject.transform().localRotation = menu.transform().localRotation;

    GameObject& play = scene.CreateObject("CameraInGame");
    play.transform().localPosition = {0, 9.6f, -5.4f};
    play.transform().LookAt(Vector3{0, 0, 1.4f});
    auto& playRig = play.AddComponent<CameraRig>();
    play.SetActive(false);

    auto& manager = scene.CreateObject("CameraManager").AddComponent<CameraManager>();
    manager.cameraMainMenu = &menuRig;
    manager.cameraInGame = &playRig;

    GameObject& lightObject = scene.CreateObject("MahjongLight");
    lightObject.transform().SetEulerAngles({55, 20, 0});
    lightObject.AddComponent<Light>().ambientColor = Color(0.5f, 0.5f, 0.55f);
}

void BuildArena(Scene& scene, bool tutorialBoard) {
    GameObject& arena = scene.CreateObject("FightArena");
    auto& surface = arena.AddComponent<NavMeshSurface>();
    surface.AddRectangle({0, 0, 1.6f}, 9.4f, 11.2f);

    GameObject& row = scene.CreateObject("PlayerTileManager");
    PlayerTileManager& slots =
        tutorialBoard ? row.AddComponent<PlayerTileManagerTutorial>() : row.AddComponent<PlayerTileManager>();
    RaycastSelectPlate& selector = tutorialBoard ? row.AddComponent<RaycastSelectPlateTutorial>()
                                                 : row.AddComponent<RaycastSelectPlate>();
    selector.whatIsInteractable = 1 << kTileLayer;
    LevelEnvSOPtr level = LevelAsset();
    Material gold;
    gold.color = kGold;
    for (int i = 0; i < kSlotCount; ++i) {
        float x = (static_cast<float>(i) - (kSlotCount - 1) / 2.0f) * kSlotSpacing;
        GameObject& pad = Shape(scene, "PlayerTile" + std::to_string(i), &row.transform(), MeshKind::Cylinder,
                                {x, 0, kSlotRowZ}, {0.88f, 0.05f, 0.88f}, kPad);
        PlayerTile& slot =
            tutorialBoard ? pad.AddComponent<PlayerTileTutorial>() : pad.AddComponent<PlayerTile>();
        if (!tutorialBoard)
            slot.levelEnvSo = level;
        slot.goldPadMaterial = gold;
        slot.spawnParticle = &Effect(scene, "SpawnEffect", &pad.transform(), ParticleKind::Burst, kPaper);
        slot.mergeParticle = &Effect(scene, "MergeEffect", &pad.transform(), ParticleKind::Sparks, kGold);
        slots.playerTiles.emplace_back(slot);
    }

    auto& fireworks = scene.CreateObject("Fireworks").AddComponent<FireworkVictoryPlay>();
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        fireworks.fireworksParticles.emplace_back(&Effect(scene, "Firework", &fireworks.transform(),
                                                          ParticleKind::Fireworks,
                                                          Color::FromHsv((x + 3) / 7, 0.6f, 1), {x, 3, 3}));
    }
}

void BuildRound(Scene& scene, bool tutorialBoard) {
    GameObject& creatorObject = scene.CreateObject("SceneCreator");
    auto& creator = creatorObject.AddComponent<Mahjong::Core::SceneCreator>();
    for (const Surrounding& look : kSurroundings)
        creator.environments.push_back(SurroundingTemplate(look));
    if (tutorialBoard) {
        creator.grides.push_back(TutorialBoardTemplate());
    } else {
        for (const BoardLayout& layout : Layouts())
            creator.grides.push_back(BoardTemplate(layout));
    }
    creator.settings.push_back(LevelAsset());
    std::span<const float> spawnX =
        tutorialBoard ? std::span<const float>(kTutorialEnemySpawnX) : std::span<const float>(kEnemySpawnX);
    for (float x : spawnX) {
        GameObject& point = scene.CreateObject("EnemySpawnPoint", &creatorObject.transform());
        point.transform().localPosition = {x * 1.3f, 0, kEnemySpawnZ + 0.4f * std::abs(x)};
        creator.enemySpawnPoint.emplace_back(point.transform());
    }
    for (const EnemyKind& kind : tutorialBoard ? kTutorialEnemyKinds : kEnemyKinds)
        creator.enemies.push_back(EnemyTemplate(kind));
}

// The mob models of every catalogue kind: tiles are dealt from the selection, so any kind may
// need one. Templates are shared; a kind already given models keeps them.
void GiveModels(LevelEnvSO& level) {
    for (const TileSOPtr& tile : level.mobTiles) {
        if (!tile || tile->mobGameObject)
            continue;
        tile->mobGameObject = MobTemplate(tile->MobType(), 0);
        tile->mobGameobject_02 = MobTemplate(tile->MobType(), 1);
        tile->mobNextEvolutionGameObject = MobTemplate(tile->MobType(), 2);
    }
}

}  // namespace

Tile& AddBoardTile(GameObject& object, Vector3 position, Vector3 scale,
                   const std::function<Tile&(GameObject&)>& addTile) {
    Scene& scene = object.scene();
    object.tag = "Tile";
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    object.AddComponent<BoxCollider>();
    auto& body = object.AddComponent<MeshRenderer>();
    body.material.color = kTileOpen;
    GameObject& face = Shape(scene, "Face", &object.transform(), MeshKind::Box, {0, 0.52f, 0},
                             {0.84f, 0.06f, 0.84f}, Color::White());
    Ref<MeshRenderer> bodyRef(body);
    Ref<MeshRenderer> faceRef(face.GetComponent<MeshRenderer>());
    Tile& tile = addTile(object);
    tile.boxCastAll = SweepColliders;
    tile.showOpenState = [bodyRef, faceRef](bool opened) {
        if (MeshRenderer* r = bodyRef.Get())
            r->material.color = opened ? kTileOpen : kTileClosed;
        if (MeshRenderer* r = faceRef.Get())
            r->material.color = opened ? Color::White() : Color(0.5f, 0.5f, 0.52f);
    };
    tile.showSprite = [faceRef](const std::string& sprite) {
        if (MeshRenderer* r = faceRef.Get())
            r->material.texture = FaceTexture(sprite);
    };
    object.AddComponent<Scaler>();
    return tile;
}

int MahjongTileLayer() {
    return kTileLayer;
}

LevelEnvSOPtr MahjongLevelAsset() {
    LevelEnvSOPtr level = LevelAsset();
    GiveModels(*level);
    return level;
}

void BuildMahjong(Scene& scene) {
    LayerMask::SetLayerName(kTileLayer, "Tile");
    GiveModels(*LevelAsset());

    GameObject& services = scene.CreateObject("Services");
    services.AddComponent<VibrationManager>();
    scene.CreateObject("AdsManager").AddComponent<Ads::AdsManager>();
    scene.CreateObject("CustomAnalytics").AddComponent<::Ads::CustomAnalytics>();

    scene.CreateObject("GameManager").AddComponent<Managers::GameManager>();
    scene.CreateObject("UnitManager").AddComponent<Managers::UnitManager>();
    // A new player's first round is the tutorial board.
    bool tutorialBoard = TutorialBoardDue();
    BuildCamera(scene);
    BuildArena(scene, tutorialBoard);
    BuildInterface(scene, tutorialBoard);
    // Last: it creates the board and the enemies, which find the managers above.
    BuildRound(scene, tutorialBoard);
}

}  // namespace Pelotrix::Content
