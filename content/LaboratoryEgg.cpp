#include "content/LaboratoryEgg.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EnumTraits.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/EggBonus.h"
#include "laboratory/EggSO.h"
#include "laboratory/EggUI.h"
#include "laboratory/EggVisual.h"
#include "laboratory/LaboratoryBonusController.h"
#include "laboratory/TapBonus.h"
#include "monetization/AdsListener.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/UIBouncer.h"
#include "shell/UIFadeOut.h"

namespace Pelotrix::Content {

namespace {

using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Rare;

constexpr Vector2 kTop{0.5f, 0};
constexpr Vector2 kBottom{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};

constexpr Color kInk = Color::FromRgb(0x1D2B53);
constexpr Color kGold = Color::FromRgb(0xFFC93C);

// Where the egg sits: between the camera and the helix, a little above the bench.
constexpr Vector3 kEggPlace{0, 1.25f, -5.2f};

Color KindColor(DNAType type) {
    switch (type) {
        case DNAType::Atom:
            return Color::FromRgb(0x4CC9F0);
        case DNAType::Agility:
            return Color::FromRgb(0x57CC99);
        case DNAType::Strength:
            return Color::FromRgb(0xF77F00);
        case DNAType::Love:
            return Color::FromRgb(0xF15BB5);
    }
    return Color::White();
}

Color RarityColor(Rare rare) {
    switch (rare) {
        case Rare::Common:
            return Color::FromRgb(0xE9ECEF);
        case Rare::Uncommon:
            return Color::FromRgb(0x70E000);
        case Rare::Rare:
            return Color::FromRgb(0x4EA8DE);
        case Rare::Epic:
            return Color::FromRgb(0xC77DFF);
        case Rare::Legendary:
            return Color::FromRgb(0xFFB703);
    }
    return Color::White();
}

// Pictures are drawn once per run and shared by every visit of the laboratory.
TextureId Picture(const std::string& key, const std::function<Image()>& draw) {
    static std::map<std::string, TextureId> drawn;
    TextureRegistry& registry = TextureRegistry::Default();
    auto it = drawn.find(key);
    if (it != drawn.end() && registry.Find(it->second) != nullptr)
        return it->second;
    TextureId id = registry.Register(draw());
    drawn[key] = id;
    return id;
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

// The shell picture: the monster's DNA colour, patterned more richly the rarer the egg.
Image ShellPicture(EggType type, Rare rare, DNAType dna) {
    constexpr int kSize = 128;
    Color base = KindColor(dna);
    Color light = Mix(base, Color::White(), 0.55f);
    Color dark = Mix(base, Color::Black(), 0.35f);
    Image image(kSize, kSize, light);
    auto seed = static_cast<uint64_t>(type) * 7919u + 17u;
    switch (rare) {
        case Rare::Common:
            image.Dots(base, 5, 26);
            break;
        case Rare::Uncommon:
            image.Stripes(base, 12, 30, 0);
            break;
        case Rare::Rare:
            image.LinearGradient(light, base, 90);
            image.Spots(dark, 9, 6, 14, seed);
            break;
        case Rare::Epic:
            image.LinearGradient(base, Mix(base, RarityColor(Rare::Epic), 0.6f), 90);
            image.Stripes(dark, 6, 24, 35);
            image.Spots(Color::White(), 6, 4, 8, seed);
            break;
        case Rare::Legendary:
            image.LinearGradient(RarityColor(Rare::Legendary), base, 90);
            image.Stripes(Color::FromRgb(0xFFF3B0), 5, 32, 0);
            image.Spots(Color::White(), 10, 3, 6, seed);
            break;
    }
    return image;
}

// Every egg kind but the commonest wears its DNA's decoration; Legendary eggs a crown.
EggAttachment AttachmentFor(Rare rare, DNAType dna) {
    if (rare == Rare::Common)
        return EggAttachment::None;
    if (rare == Rare::Legendary)
        return EggAttachment::Crown;
    switch (dna) {
        case DNAType::Atom:
            return EggAttachment::Spikes;
        case DNAType::Agility:
            return EggAttachment::Wings;
        case DNAType::Strength:
            return EggAttachment::Horns;
        case DNAType::Love:
            return EggAttachment::Leaf;
    }
    return EggAttachment::None;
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

// The monster waiting in the shell: a round body in its DNA colour with eyes, bigger and
// with more features the rarer it is.
Template MonsterModel(MobType type, Rare rare, DNAType dna) {
    return [type, rare, dna](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject(ToString(type) + "Model");
        float size = 0.8f + 0.08f * static_cast<float>(rare);
        Color body = KindColor(dna);
        Shape(scene, "Body", &root.transform(), MeshKind::Sphere, {0, 0, 0}, {size, size * 0.9f, size}, body);
        for (float side : {-1.0f, 1.0f}) {
            Shape(scene, "Eye", &root.transform(), MeshKind::Sphere, {0.18f * side, 0.12f, -size * 0.42f},
                  {0.2f, 0.2f, 0.1f}, Color::White());
            Shape(scene, "Pupil", &root.transform(), MeshKind::Sphere, {0.18f * side, 0.12f, -size * 0.47f},
                  {0.09f, 0.09f, 0.05f}, kInk);
            if (rare >= Rare::Rare)
                Shape(scene, "Ear", &root.transform(), MeshKind::Cone, {0.25f * side, size * 0.45f, 0},
                      {0.16f, 0.3f, 0.16f}, Mix(body, Color::Black(), 0.25f));
        }
        if (rare == Rare::Legendary)
            Shape(scene, "Crest", &root.transform(), MeshKind::Cone, {0, size * 0.55f, 0},
                  {0.2f, 0.35f, 0.2f}, kGold);
        return root;
    };
}

std::shared_ptr<EggSO> BuildLooks() {
    DNACalculator catalogue;
    catalogue.Init();
    auto looks = std::make_shared<EggSO>();
    for (const DNAMain::EggPtr& egg : catalogue.Eggs()) {
        EggObject entry;
        entry.Rare = egg->Rare();
        entry.Type = egg->EggType();
        entry.SetEggType(egg->EggType());
        DNAType dna = egg->Monster()->DnaType();
        EggType type = egg->EggType();
        Rare rare = egg->Rare();
        entry.Texture = Picture("egg-shell-" + ToString(type), [=] { return ShellPicture(type, rare, dna); });
        entry.Attachment = AttachmentFor(rare, dna);
        auto monster = std::make_shared<MonsterObject>();
        monster->Type = egg->Monster()->Type();
        monster->MonsterPrefab = MonsterModel(monster->Type, rare, dna);
        entry.Monster = monster;
        looks->EggObjects.push_back(std::move(entry));
    }
    return looks;
}

AnimationCurve Keys(std::initializer_list<Keyframe> keys) {
    return AnimationCurve(keys);
}

// The egg's states, one per EggAnimations member. The shell is dressed at the moment the pop
// is at its smallest; cracking shakes the egg, splits the shell, then presents the monster.
void AddEggStates(Animator& animator, EggVisual& visual) {
    Ref<EggVisual> target = &visual;
    auto call = [target](void (EggVisual::*step)()) {
        return [target, step] {
            if (EggVisual* egg = target.Get())
                (egg->*step)();
        };
    };

    AnimationClip idle;
    idle.name = ToString(EggAnimations::Idle);
    idle.length = 2.4f;
    idle.loop = true;
    idle.AddPositionTrack({}, Keys({{0, 0}, {1.2f, 0.07f}, {2.4f, 0}}), {});
    idle.AddRotationTrack({}, {}, Keys({{0, -3}, {1.2f, 3}, {2.4f, -3}}));
    animator.AddState(idle);

    AnimationClip intro;
    intro.name = ToString(EggAnimations::Intro);
    intro.length = 1.1f;
    intro.AddUniformScaleTrack(Keys({{0, 0}, {0.05f, 0.05f}, {0.5f, 1.18f}, {0.75f, 0.94f}, {1.1f, 1}}));
    intro.AddPositionTrack({}, Keys({{0, -0.6f}, {0.5f, 0.1f}, {1.1f, 0}}), {});
    intro.AddEvent(0.05f, call(&EggVisual::SetEgg));
    animator.AddState(intro, idle.name);

    AnimationClip levelUp;
    levelUp.name = ToString(EggAnimations::LevelUp);
    levelUp.length = 1.4f;
    levelUp.AddUniformScaleTrack(Keys({{0, 1}, {0.35f, 0.25f}, {0.8f, 1.3f}, {1.1f, 0.95f}, {1.4f, 1}}));
    levelUp.AddRotationTrack({}, Keys({{0, 0}, {0.8f, 360}, {1.4f, 360}}), {});
    levelUp.AddEvent(0.35f, call(&EggVisual::SetEgg));
    animator.AddState(levelUp, idle.name);

    AnimationClip jump;
    jump.name = ToString(EggAnimations::Jump);
    jump.length = 0.55f;
    jump.AddPositionTrack({}, Keys({{0, 0}, {0.22f, 0.35f}, {0.45f, 0}, {0.55f, 0}}), {});
    jump.AddRotationTrack({}, {}, Keys({{0, 0}, {0.12f, 10}, {0.26f, -9}, {0.4f, 5}, {0.55f, 0}}));
    jump.AddScaleTrack(Keys({{0, 1}, {0.08f, 1.12f}, {0.22f, 0.94f}, {0.45f, 1.06f}, {0.55f, 1}}),
                       Keys({{0, 1}, {0.08f, 0.86f}, {0.22f, 1.08f}, {0.45f, 0.95f}, {0.55f, 1}}), {});
    animator.AddState(jump, idle.name);

    AnimationClip cracking;
    cracking.name = ToString(EggAnimations::Cracking);
    cracking.length = 2.2f;
    cracking.AddRotationTrack({}, {},
                              Keys({{0, 0},
                                    {0.15f, 12},
                                    {0.3f, -12},
                                    {0.45f, 14},
                                    {0.6f, -14},
                                    {0.75f, 16},
                                    {0.9f, -16},
                                    {1.1f, 0},
                                    {2.2f, 0}}));
    cracking.AddUniformScaleTrack(Keys({{0, 1}, {1.0f, 1.08f}, {1.1f, 1.2f}, {1.5f, 1}, {2.2f, 1}}));
    cracking.AddEvent(1.1f, call(&EggVisual::Change));
    cracking.AddEvent(1.8f, call(&EggVisual::MonsterAppeared));
    animator.AddState(cracking, idle.name);

    animator.AddTransition({.to = cracking.name, .trigger = "tap"});
    animator.defaultState = idle.name;
}

// A tap on the egg screen makes a resting egg hop.
class EggPoke : public Component {
public:
    Ref<EggVisual> visual;
    Ref<Animator> animator;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override {
        if (data.pointerId != 0)
            return;
        Animator* egg = animator.Get();
        EggVisual* shown = visual.Get();
        if (egg != nullptr && shown != nullptr && egg->IsInState(ToString(EggAnimations::Idle)))
            shown->PlayAnimation(EggAnimations::Jump);
    }
};

void Decoration(Scene& scene, const char* name, Transform& shell, EggVisual& visual,
                Ref<GameObject> EggVisual::*slot, const std::function<void(Transform&)>& parts) {
    GameObject& object = scene.CreateObject(name, &shell);
    parts(object.transform());
    object.SetActive(false);
    visual.*slot = &object;
}

EggVisual& BuildEggVisual(Scene& scene, const std::shared_ptr<EggSO>& looks) {
    GameObject& root = scene.CreateObject("EggVisual");
    root.transform().localPosition = kEggPlace;
    auto& visual = root.AddComponent<EggVisual>();
    visual.eggs = looks;

    // A dim pane behind the egg sets it apart from the laboratory.
    Shape(scene, "EggBackdrop", &root.transform(), MeshKind::Box, {0, 0, 1.6f}, {9, 9, 0.05f},
          Color(0.06f, 0.08f, 0.18f, 0.72f))
        .GetComponent<MeshRenderer>()
        ->material.unlit = true;

    GameObject& model = scene.CreateObject("EggModel", &root.transform());
    model.transform().localScale = Vector3(0, 0, 0);
    auto& animator = model.AddComponent<Animator>();

    GameObject& shell = Shape(scene, "EggShell", &model.transform(), MeshKind::Sphere, {0, 0, 0},
                              {1.15f, 1.45f, 1.15f}, Color::White());
    visual.egg = &shell;
    visual.eggMaterial = shell.GetComponent<MeshRenderer>();
    Transform& dress = shell.transform();

    Decoration(scene, "Crown", dress, visual, &EggVisual::crown, [&](Transform& at) {
        Shape(scene, "CrownBand", &at, MeshKind::Cylinder, {0, 0.47f, 0}, {0.42f, 0.06f, 0.42f}, kGold);
        for (int i = 0; i < 5; ++i) {
            float a = static_cast<float>(i) * 1.2566f;
            Shape(scene, "CrownPoint", &at, MeshKind::Cone, {0.17f * std::cos(a), 0.53f, 0.17f * std::sin(a)},
                  {0.09f, 0.12f, 0.09f}, kGold);
        }
    });
    Decoration(scene, "Spikes", dress, visual, &EggVisual::spikes, [&](Transform& at) {
        for (int i = 0; i < 6; ++i) {
            float a = static_cast<float>(i) * 1.0472f;
            Shape(scene, "Spike", &at, MeshKind::Cone, {0.46f * std::cos(a), 0.05f, 0.46f * std::sin(a)},
                  {0.1f, 0.16f, 0.1f}, Color::FromRgb(0xE9ECEF));
        }
    });
    Decoration(scene, "Wings", dress, visual, &EggVisual::wings, [&](Transform& at) {
        for (float side : {-1.0f, 1.0f})
            Shape(scene, "Wing", &at, MeshKind::Sphere, {0.55f * side, 0.08f, 0.05f}, {0.32f, 0.2f, 0.06f},
                  Color::FromRgb(0xF8F9FA));
    });
    Decoration(scene, "Horns", dress, visual, &EggVisual::horns, [&](Transform& at) {
        for (float side : {-1.0f, 1.0f})
            Shape(scene, "Horn", &at, MeshKind::Cone, {0.2f * side, 0.47f, 0}, {0.09f, 0.2f, 0.09f},
                  Color::FromRgb(0xFFF1E6));
    });
    Decoration(scene, "Leaf", dress, visual, &EggVisual::leaf, [&](Transform& at) {
        Shape(scene, "LeafBlade", &at, MeshKind::Sphere, {0.08f, 0.52f, 0}, {0.22f, 0.06f, 0.12f},
              Color::FromRgb(0x38B000));
        Shape(scene, "LeafStem", &at, MeshKind::Cylinder, {0, 0.49f, 0}, {0.03f, 0.05f, 0.03f},
              Color::FromRgb(0x6A994E));
    });

    GameObject& cut = scene.CreateObject("EggCut", &model.transform());
    Shape(scene, "EggCutBottom", &cut.transform(), MeshKind::Sphere, {0, -0.42f, 0}, {1.15f, 0.7f, 1.15f},
          Color::FromRgb(0xF8F9FA));
    Shape(scene, "EggCutTop", &cut.transform(), MeshKind::Sphere, {0.45f, 0.75f, 0.1f}, {0.75f, 0.45f, 0.75f},
          Color::FromRgb(0xF8F9FA));
    cut.SetActive(false);
    visual.eggCut = &cut;

    GameObject& spawn = scene.CreateObject("MonsterSpawn", &model.transform());
    spawn.transform().localScale = Vector3(0.7f, 0.7f, 0.7f);
    visual.monsterSpawn = &spawn.transform();

    AddEggStates(animator, visual);
    root.SetActive(false);  // the screen shows it with an egg
    return visual;
}

RectTransform& Placed(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    RectTransform& element = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    element.Place(anchor, position, size);
    return element;
}

Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, float size,
            Color color) {
    RectTransform& element = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    element.Stretch();
    Text& label = element.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.alignment = TextAlignment::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// A hidden group that the screen fades in.
UIFadeOut& Fading(GameObject& object) {
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return object.AddComponent<UIFadeOut>();
}

Button& ScreenButton(Scene& scene, const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                     Color color, const std::string& caption, float fontSize) {
    RectTransform& element = Placed(scene, name, parent, kBottom, position, size);
    element.gameObject().AddComponent<UiImage>().color = color;
    Button& button = element.gameObject().AddComponent<Button>();
    button.transition = Button::Transition::ColorTintAndScale;
    Label(scene, name + "Label", element.transform(), caption, fontSize, Color::White());
    return button;
}

// The rewarded-video parts of a button: the listener that shows the video and the reward kind.
void Rewarded(Button& button, RWType type) {
    button.gameObject().AddComponent<RWButton>().type = type;
    button.gameObject().AddComponent<Ads::AdsListener>();
}

}  // namespace

EggUI& BuildEggScreen(Scene& scene, Transform& canvasRoot) {
    std::shared_ptr<EggSO> looks = BuildLooks();
    EggVisual& visual = BuildEggVisual(scene, looks);

    GameObject& poof = scene.CreateObject("EggPoof");
    poof.transform().localPosition = kEggPlace + Vector3(0, 0, -0.6f);
    auto& poofEffect = poof.AddComponent<ParticleEffect>();
    poofEffect.kind = ParticleKind::Burst;
    poofEffect.color = Color::FromRgb(0xFFF3B0);
    poofEffect.playOnAwake = false;

    RectTransform& screenRect = scene.CreateObject("EggScreen", &canvasRoot).AddComponent<RectTransform>();
    screenRect.Stretch();
    auto& screen = screenRect.gameObject().AddComponent<EggUI>();
    screen.eggVisual = &visual;
    screen.eggs = looks;
    screen.poofParticle = &poofEffect;
    screen.Common = RarityColor(Rare::Common);
    screen.Uncommon = RarityColor(Rare::Uncommon);
    screen.Rare = RarityColor(Rare::Rare);
    screen.Epic = RarityColor(Rare::Epic);
    screen.Legendary = RarityColor(Rare::Legendary);

    RectTransform& mainRect =
        scene.CreateObject("EggScreenMain", &screenRect.transform()).AddComponent<RectTransform>();
    mainRect.Stretch();
    screen.main = &mainRect.gameObject();

    // Clear but in front of the laboratory: while an egg is shown, taps reach only the egg
    // screen, and a tap anywhere makes the egg hop.
    RectTransform& blocker =
        scene.CreateObject("EggScreenBlocker", &mainRect.transform()).AddComponent<RectTransform>();
    blocker.Stretch();
    blocker.gameObject().AddComponent<UiImage>().color = Color::Clear();
    auto& poke = blocker.gameObject().AddComponent<EggPoke>();
    poke.visual = &visual;
    poke.animator = visual.GetComponentInChildren<Animator>(true);

    RectTransform& titleRect = Placed(scene, "EggTitle", mainRect.transform(), kTop, {0, 300}, {1000, 150});
    Text& title = titleRect.gameObject().AddComponent<Text>();
    title.fontSize = 104;
    title.bold = true;
    title.alignment = TextAlignment::MiddleCenter;
    title.raycastTarget = false;
    screen.titleText = &title;
    screen.titleTextFadeOut = &Fading(titleRect.gameObject());

    RectTransform& tapRect =
        Placed(scene, "EggTapText", mainRect.transform(), kBottom, {0, -420}, {900, 110});
    Text& tapHint = tapRect.gameObject().AddComponent<Text>();
    tapHint.text = "Tap to crack the egg!";
    tapHint.fontSize = 60;
    tapHint.bold = true;
    tapHint.color = Color::White();
    tapHint.alignment = TextAlignment::MiddleCenter;
    tapHint.raycastTarget = false;
    tapRect.gameObject().AddComponent<UI::UIBouncer>().bounceKoef = 0.05f;
    screen.tapText = &Fading(tapRect.gameObject());

    Button& upgrade = ScreenButton(scene, "UpgradeButton", mainRect.transform(), {0, -330}, {760, 170},
                                   Color::FromRgb(0x8338EC), "Upgrade egg (video)", 60);
    Rewarded(upgrade, RWType::EggUpgrade);
    upgrade.gameObject().AddComponent<UI::UIBouncer>().bounceKoef = 0.04f;
    screen.upgradeButton = &upgrade;
    screen.upgradeButtonFadeOut = &Fading(upgrade.gameObject());

    Button& noThanks = ScreenButton(scene, "HatchNoThanksButton", mainRect.transform(), {0, -150}, {560, 120},
                                    Color(0.11f, 0.17f, 0.33f, 0.85f), "No thanks, hatch", 48);
    screen.hatchButtonNoThanks = &noThanks;
    screen.hatchButtonNoThanksFadeOut = &Fading(noThanks.gameObject());

    // At an incubator the crack button stays up after the reveal: the hatch button, drawn
    // later in the same place, takes the taps once it has faded in.
    Button& crack = ScreenButton(scene, "CrackButton", mainRect.transform(), {0, -240}, {640, 180},
                                 Color::FromRgb(0xE76F51), "Crack!", 80);
    screen.crackButton = &crack;
    screen.crackButtonFadeOut = &Fading(crack.gameObject());

    Button& hatch = ScreenButton(scene, "HatchButton", mainRect.transform(), {0, -240}, {640, 180},
                                 Color::FromRgb(0x2A9D8F), "Hatch!", 80);
    screen.hatchButton = &hatch;
    screen.hatchButtonFadeOut = &Fading(hatch.gameObject());
    return screen;
}

void BuildLaboratoryBonuses(Scene& scene, Transform& canvasRoot) {
    // Tap bonus: pops up on the left, counts its doubling down on its label.
    RectTransform& tapRoot = Placed(scene, "TapBonus", canvasRoot, kLeft, {40, 80}, {300, 300});
    tapRoot.pivot = {0, 0.5f};
    tapRoot.transform().localScale = Vector3(0, 0, 0);
    auto& tapBonus = tapRoot.gameObject().AddComponent<TapBonus>();
    auto& tapClips = tapRoot.gameObject().AddComponent<Animation>();
    AnimationClip appear;
    appear.name = "Appear";
    appear.length = 0.45f;
    appear.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.3f, 1.15f}, {0.45f, 1}}));
    tapClips.AddClip(appear);
    AnimationClip hide;
    hide.name = "Hide";
    hide.length = 0.3f;
    hide.AddUniformScaleTrack(AnimationCurve({{0, 1}, {0.1f, 1.1f}, {0.3f, 0}}));
    tapClips.AddClip(hide);
    RectTransform& tapButtonRect =
        Placed(scene, "TapBonusButton", tapRoot.transform(), kCentre, {}, {280, 280});
    tapButtonRect.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xFF006E);
    Button& tapButton = tapButtonRect.gameObject().AddComponent<Button>();
    tapButton.transition = Button::Transition::ColorTintAndScale;
    tapButton.interactable = false;
    Rewarded(tapButton, RWType::TapIncomeBonus);
    Text& tapCaption =
        Label(scene, "TapBonusCaption", tapButtonRect.transform(), "x2 taps", 64, Color::White());
    tapCaption.GetComponent<RectTransform>()->Place(kTop, {0, 40}, {260, 100});
    Text& tapTime = Label(scene, "TapBonusText", tapButtonRect.transform(), "for 60 sec.", 44, kGold);
    tapTime.GetComponent<RectTransform>()->Place(kBottom, {0, -50}, {260, 80});
    tapBonus.textMesh = &tapTime;

    // Egg bonus: a golden egg worth coins that bounces in from the right.
    RectTransform& eggRoot = Placed(scene, "EggBonus", canvasRoot, kRight, {-40, 80}, {300, 340});
    eggRoot.pivot = {1, 0.5f};
    eggRoot.transform().localScale = Vector3(0, 0, 0);
    auto& eggBonus = eggRoot.gameObject().AddComponent<EggBonus>();
    eggBonus.amount = {100, 250};
    auto& eggClips = eggRoot.gameObject().AddComponent<Animation>();
    AnimationClip first;
    first.name = ToString(BonusEggAnimations::First);
    first.length = 0.6f;
    first.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.35f, 1.2f}, {0.6f, 1}}));
    eggClips.AddClip(first);
    AnimationClip second;
    second.name = ToString(BonusEggAnimations::Second);
    second.length = 0.8f;
    second.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.3f, 1.25f}, {0.5f, 0.9f}, {0.8f, 1}}));
    second.AddRotationTrack({}, {}, AnimationCurve({{0, -30}, {0.4f, 12}, {0.8f, 0}}));
    eggClips.AddClip(second);
    AnimationClip third = second;
    third.name = ToString(BonusEggAnimations::Third);
    eggClips.AddClip(third);
    AnimationClip gone;
    gone.name = ToString(BonusEggAnimations::Idle);
    gone.length = 0.35f;
    gone.AddUniformScaleTrack(AnimationCurve({{0, 1}, {0.12f, 1.2f}, {0.35f, 0}}));
    eggClips.AddClip(gone);
    RectTransform& eggButtonRect =
        Placed(scene, "EggBonusButton", eggRoot.transform(), kCentre, {}, {260, 320});
    auto& eggImage = eggButtonRect.gameObject().AddComponent<UiImage>();
    eggImage.texture = Picture("egg-bonus", [] {
        Image image(128, 160);
        image.FillEllipse(64, 84, 58, 74, Color::FromRgb(0xFFC93C));
        image.Spots(Color::FromRgb(0xFFE8A3), 7, 5, 10, 42, Image::Blend::Atop);
        return image;
    });
    eggImage.preserveAspect = true;
    Button& eggButton = eggButtonRect.gameObject().AddComponent<Button>();
    eggButton.transition = Button::Transition::Scale;
    Rewarded(eggButton, RWType::EggBonus);
    Text& amount = Label(scene, "EggBonusAmount", eggButtonRect.transform(), "", 60, kInk);
    eggBonus.amountText = &amount;

    auto& controller =
        scene.CreateObject("LaboratoryBonusController").AddComponent<LaboratoryBonusController>();
    controller.timer = 30;
    controller.tapBonus = &tapBonus;
    controller.eggBonus = &eggBonus;
}

}  // namespace Pelotrix::Content
