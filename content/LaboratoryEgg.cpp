/*
 * Builds the egg screen and the laboratory's two bonus pop-ups as trees of scene objects and wires
 * their components together. The egg screen has two halves, a 3D egg standing in the world and an
 * interface under the caller's canvas, and both read one shared table of egg looks. Events from
 * the egg model's rig drive the 3D half, while the interface half receives pointers to its
 * buttons, texts and fades. Both halves start hidden, as do the bonuses, which wait at zero scale
 * for an animation clip to bring them in. The laboratory uses both builders; the incubator
 * location uses only the egg screen.
 */
#include "content/LaboratoryEgg.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/ScreenHelpers.h"
#include "content/WorldHelpers.h"
#include "content/art/EggModel.h"
#include "content/art/MonsterModel.h"
#include "foundation/EnumTraits.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/EggBonus.h"
#include "laboratory/EggPoke.h"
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
#include "shell/HiddenWhile.h"
#include "shell/UIBouncer.h"
#include "shell/UIFadeOut.h"

namespace Pelotrix::Content {

namespace {

using DNAMain::Rare;
using namespace Ui;

// Anchors as fractions of the parent: the middle of its left and right edges, from which the two
// bonuses hang.
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};

// Where the egg sits: between the camera and the helix, between the title and the buttons.
constexpr Vector3 kEggPlace{0, 0.45f, -5.2f};
// The egg screen's buttons keep clear of the navigation bar's strip (214 units high).
constexpr float kAboveBar = 230;

// Pictures are drawn once per run, when first shown, and shared by every visit of the laboratory.
TextureId Picture(const std::string& key, const std::function<Image()>& draw) {
    // The registry is shared with other screens, so the prefix keeps these keys apart from theirs.
    // Each drawing needs its own key, because a repeated key stands for the same picture.
    return TextureRegistry::Default().MemoLater("laboratory-egg:" + key, draw);
}

// The monster an egg hatches, as it rises out of the broken shell.
Template MonsterModel(MobType type, Stars stars) {
    // Both values are captured by copy, because the template is run long after the loop in
    // BuildLooks has moved on to other eggs.
    return [type, stars](Scene& scene) -> GameObject& { return Art::BuildMonsterModel(scene, type, stars); };
}

// Turns the egg catalogue into the table of looks, one entry per egg in the catalogue's order.
// Each entry joins the shell's texture and attachment, chosen by egg type, with the monster that
// this egg hatches.
std::shared_ptr<EggSO> BuildLooks() {
    DNACalculator catalogue;
    catalogue.Init();
    auto looks = std::make_shared<EggSO>();
    for (const DNAMain::EggPtr& egg : catalogue.Eggs()) {
        EggObject entry;
        entry.Rare = egg->Rare();
        entry.Type = egg->EggType();
        entry.SetEggType(egg->EggType());
        entry.Texture = Art::EggShellTexture(egg->EggType());
        entry.Attachment = Art::EggLookOf(egg->EggType()).attachment;
        auto monster = std::make_shared<MonsterObject>();
        monster->Type = egg->Monster()->Type();
        // A monster without a star rating gets the one-star model: Stars::None becomes Stars::One,
        // and any other rating is passed on as it is.
        Stars stars = egg->Monster()->Star() == Stars::None ? Stars::One : egg->Monster()->Star();
        // Only the recipe is stored here. No monster model is created until something calls the
        // template with a scene.
        monster->MonsterPrefab = MonsterModel(monster->Type, stars);
        entry.Monster = monster;
        looks->EggObjects.push_back(std::move(entry));
    }
    return looks;
}

// Builds the backdrop and the egg model under one root, copies the rig's parts into the EggVisual
// and subscribes to the rig's events. The table must hold at least one entry, since the first one
// decides which model is built; OnSetEgg later dresses that same model for whichever egg is
// current.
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

    // The egg model, turned to face the camera and set so that its middle is where the egg sits.
    GameObject& model = Art::BuildEggModel(scene, looks->EggObjects.front().Type, &root.transform());
    // Offset and scale belong together: the model's point at height 0.55 lands on the root's
    // origin, because 0.55 * 1.2 - 0.66 = 0. A new scale needs a new offset, or the egg leaves its
    // place.
    model.transform().localPosition = {0, -0.66f, 0};
    model.transform().localRotation = Quaternion::Euler(0, 180, 0);
    model.transform().localScale = Vector3::One() * 1.2f;
    // The rig is dereferenced at once, so BuildEggModel has to put an EggRig on the very object it
    // returns.
    auto& rig = *model.GetComponent<EggRig>();
    visual.egg = rig.egg;
    visual.eggCut = rig.eggCut;
    visual.eggMaterial = rig.shell;
    visual.crown = rig.crown;
    visual.spikes = rig.spikes;
    visual.wings = rig.wings;
    visual.horns = rig.horns;
    visual.leaf = rig.leaf;
    // The spawn point is optional: without one in the rig, visual.monsterSpawn keeps its default.
    if (GameObject* spawn = rig.monsterSpawn.Get())
        visual.monsterSpawn = &spawn->transform();

    // The model's clips run the screen's steps: the shell is dressed for the egg being shown,
    // then the break and the monster's arrival reach the screen.
    Ref<EggVisual> target = &visual;
    // The handlers below hold Refs and check them on every call, so an event that arrives when the
    // visual or the rig can no longer be reached does nothing.
    Ref<EggRig> self = &rig;
    rig.OnSetEgg.Add([target, self] {
        EggVisual* shown = target.Get();
        EggRig* egg = self.Get();
        if (shown == nullptr || egg == nullptr)
            return;
        if (shown->CurrentEgg()) {
            DNAMain::EggType type = shown->CurrentEgg()->EggType();
            // The whole shell takes its look first, then the shards. Only shards without a texture
            // are tinted; a textured one keeps its own material colour.
            egg->ApplyLook(type);
            // The shards of the broken shell are plain pieces in the kind's shell colour.
            if (GameObject* cut = egg->eggCut.Get())
                for (MeshRenderer* piece : cut->GetComponentsInChildren<MeshRenderer>(true))
                    if (piece->material.texture == kNoTexture)
                        piece->material.color = Art::EggLookOf(type).base;
        }
        // Called even when there is no current egg; in that case only the dressing above is
        // skipped.
        shown->SetEgg();
    });
    rig.OnChange.Add([target] {
        if (EggVisual* shown = target.Get())
            shown->Change();
    });
    rig.OnMonsterAppeared.Add([target] {
        if (EggVisual* shown = target.Get())
            shown->MonsterAppeared();
    });

    root.SetActive(false);  // the screen shows it with an egg
    return visual;
}

// A hidden group that the screen fades in.
UIFadeOut& Fading(GameObject& object) {
    // Adds its own CanvasGroup, so it is meant for objects that don't have one yet. Callers keep
    // the returned fade in the matching EggUI field, which is how the screen reaches it.
    object.AddComponent<CanvasGroup>().SetShown(false);
    return object.AddComponent<UIFadeOut>();
}

Button& ScreenButton(Scene& scene, const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                     Color color, const std::string& caption, float fontSize) {
    // Negative y points up from the bottom edge, so subtracting kAboveBar lifts the button: a
    // caller's -240 becomes -470. Callers therefore give heights as if the navigation bar were not
    // there.
    return MakeButton(scene, name, parent, kBottom, position - Vector2(0, kAboveBar), size,
                      ButtonStyle{.color = color, .caption = {.size = fontSize}}, caption);
}

// The rewarded-video parts of a button: the listener that shows the video and the reward kind.
void Rewarded(Button& button, RWType type) {
    button.gameObject().AddComponent<RWButton>().type = type;
    button.gameObject().AddComponent<Ads::AdsListener>();
}

}  // namespace

// Builds the 3D egg first, because the interface stores pointers to it, then the interface from
// back to front: siblings created later are drawn on top and take taps first. The returned EggUI
// lets a caller open the screen itself, as the incubator location does through Init.
EggUI& BuildEggScreen(Scene& scene, Transform& canvasRoot) {
    std::shared_ptr<EggSO> looks = BuildLooks();
    EggVisual& visual = BuildEggVisual(scene, looks);

    GameObject& poof = scene.CreateObject("EggPoof");
    // The burst sits at z -5.8, in front of the egg at -5.2, as both locations look from a camera
    // at z -8.5.
    poof.transform().localPosition = kEggPlace + Vector3(0, 0, -0.6f);
    auto& poofEffect = poof.AddComponent<ParticleEffect>();
    poofEffect.kind = ParticleKind::Burst;
    poofEffect.color = Color::FromRgb(0xFFF3B0);
    // Nothing bursts when the scene starts; the screen gets the effect through poofParticle.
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

    // The screen's whole interface hangs from this object. The laboratory's tap hint and DNA shop
    // name it by kMainName in their HiddenWhile lists, so the name and its role as the common
    // parent must stay together.
    RectTransform& mainRect =
        scene.CreateObject(EggUI::kMainName, &screenRect.transform()).AddComponent<RectTransform>();
    mainRect.Stretch();
    screen.main = &mainRect.gameObject();

    // Clear but in front of the laboratory: while an egg is shown, taps reach only the egg
    // screen, and a tap anywhere makes the egg hop.
    RectTransform& blocker =
        scene.CreateObject("EggScreenBlocker", &mainRect.transform()).AddComponent<RectTransform>();
    // Created before the title and the buttons, so that it lies beneath them and the buttons still
    // get their own taps. The invisible image is there to catch taps, not to be seen.
    blocker.Stretch();
    blocker.gameObject().AddComponent<UiImage>().color = Color::Clear();
    auto& poke = blocker.gameObject().AddComponent<EggPoke>();
    poke.visual = &visual;
    // BuildEggVisual has already switched the egg's root off, so the search is told to take in
    // inactive objects.
    poke.animator = visual.GetComponentInChildren<Animator>(true);

    RectTransform& titleRect =
        Placed(scene, EggUI::kTitleName, mainRect.transform(), kTop, {0, 300}, {1000, 150});
    Text& title = titleRect.gameObject().AddComponent<Text>();
    title.fontSize = 104;
    title.bold = true;
    title.alignment = TextAlignment::MiddleCenter;
    // Taps on the title fall through to the blocker, so they make the egg hop as well. The tap
    // hint below does the same.
    title.raycastTarget = false;
    screen.titleText = &title;
    screen.titleTextFadeOut = &Fading(titleRect.gameObject());

    // Not made by ScreenButton, so it adds kAboveBar itself. Its lower edge at 420 + 230 = 650
    // units meets the top of the hatch button: 240 + 230 + 180 = 650.
    RectTransform& tapRect =
        Placed(scene, "EggTapText", mainRect.transform(), kBottom, {0, -420 - kAboveBar}, {900, 110});
    Text& tapHint = tapRect.gameObject().AddComponent<Text>();
    tapHint.text = "Tap to crack the egg!";
    tapHint.fontSize = 60;
    tapHint.bold = true;
    tapHint.color = Color::White();
    tapHint.alignment = TextAlignment::MiddleCenter;
    tapHint.raycastTarget = false;
    tapRect.gameObject().AddComponent<UI::UIBouncer>().bounceKoef = 0.05f;
    screen.tapText = &Fading(tapRect.gameObject());

    Button& upgrade = ScreenButton(scene, EggUI::kUpgradeButtonName, mainRect.transform(), {0, -330},
                                   {760, 170}, Color::FromRgb(0x8338EC), "Upgrade egg (video)", 60);
    Rewarded(upgrade, RWType::EggUpgrade);
    upgrade.gameObject().AddComponent<UI::UIBouncer>().bounceKoef = 0.04f;
    screen.upgradeButton = &upgrade;
    screen.upgradeButtonFadeOut = &Fading(upgrade.gameObject());

    // Stays clear of the upgrade button: this one spans 380 to 500 units above the bottom edge,
    // and the upgrade button begins at 560.
    Button& noThanks = ScreenButton(scene, EggUI::kHatchNoThanksButtonName, mainRect.transform(), {0, -150},
                                    {560, 120}, Color(0.11f, 0.17f, 0.33f, 0.85f), "No thanks, hatch", 48);
    screen.hatchButtonNoThanks = &noThanks;
    screen.hatchButtonNoThanksFadeOut = &Fading(noThanks.gameObject());

    // At an incubator the crack button stays up after the reveal: the hatch button, drawn
    // later in the same place, takes the taps once it has faded in, and the crack button
    // goes out of sight under it.
    RectTransform& crackArea = Placed(scene, "CrackButtonArea", mainRect.transform(), kCentre, {}, {});
    auto& crackHider = crackArea.gameObject().AddComponent<UI::HiddenWhile>();
    // This group is the hider's alone. The crack button gets a second one from Fading, so hiding
    // the area and fading the button don't overwrite each other.
    crackHider.group = &crackArea.gameObject().AddComponent<CanvasGroup>();
    Button& crack = ScreenButton(scene, EggUI::kCrackButtonName, crackArea.transform(), {0, -240}, {640, 180},
                                 Color::FromRgb(0xE76F51), "Crack!", 80);
    screen.crackButton = &crack;
    screen.crackButtonFadeOut = &Fading(crack.gameObject());

    Button& hatch = ScreenButton(scene, EggUI::kHatchButtonName, mainRect.transform(), {0, -240}, {640, 180},
                                 Color::FromRgb(0x2A9D8F), "Hatch!", 80);
    screen.hatchButton = &hatch;
    screen.hatchButtonFadeOut = &Fading(hatch.gameObject());
    // Must come after Fading has run on the hatch button, because that call creates the
    // CanvasGroup watched here.
    crackHider.shownGroups.emplace_back(hatch.GetComponent<CanvasGroup>());
    return screen;
}

// Builds both pop-ups the same way: a root at zero scale that carries the bonus component and its
// clips, and inside it a rewarded button with its labels. The controller receives both at the end.
void BuildLaboratoryBonuses(Scene& scene, Transform& canvasRoot) {
    // Tap bonus: pops up on the left, counts its doubling down on its label.
    RectTransform& tapRoot = Placed(scene, "TapBonus", canvasRoot, kLeft, {40, 80}, {300, 300});
    // With the pivot on the edge nearest the screen's side, the clips grow and shrink the bonus
    // from that edge, which stays 40 units in.
    tapRoot.pivot = {0, 0.5f};
    tapRoot.transform().localScale = Vector3(0, 0, 0);
    auto& tapBonus = tapRoot.gameObject().AddComponent<TapBonus>();
    auto& tapClips = tapRoot.gameObject().AddComponent<Animation>();
    AnimationClip appear;
    appear.name = "Appear";
    // The length equals the time of the last key. The scale overshoots to 1.15 at 0.3 s and
    // settles at 1 at 0.45 s, so a shorter length would cut off the settling.
    appear.length = 0.45f;
    appear.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.3f, 1.15f}, {0.45f, 1}}));
    tapClips.AddClip(appear);
    AnimationClip hide;
    hide.name = "Hide";
    hide.length = 0.3f;
    // Starts at the full size where Appear ends and finishes at zero, the same state the root was
    // built in, so the two clips can alternate without a jump.
    hide.AddUniformScaleTrack(AnimationCurve({{0, 1}, {0.1f, 1.1f}, {0.3f, 0}}));
    tapClips.AddClip(hide);
    RectTransform& tapButtonRect =
        Placed(scene, TapBonus::kButtonName, tapRoot.transform(), kCentre, {}, {280, 280});
    tapButtonRect.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xFF006E);
    Button& tapButton = tapButtonRect.gameObject().AddComponent<Button>();
    tapButton.transition = Button::Transition::ColorTintAndScale;
    // Starts unpressable, in step with the root's zero scale.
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
    // The mirror image of the tap bonus: pivot on the right edge, with the offset of -40 leading
    // inwards.
    eggRoot.pivot = {1, 0.5f};
    eggRoot.transform().localScale = Vector3(0, 0, 0);
    auto& eggBonus = eggRoot.gameObject().AddComponent<EggBonus>();
    eggBonus.amount = {100, 250};
    auto& eggClips = eggRoot.gameObject().AddComponent<Animation>();
    AnimationClip first;
    // The clip names are taken from the enum rather than typed out, so they follow it if an
    // enumerator is renamed.
    first.name = ToString(BonusEggAnimations::First);
    first.length = 0.6f;
    first.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.35f, 1.2f}, {0.6f, 1}}));
    eggClips.AddClip(first);
    AnimationClip second;
    second.name = ToString(BonusEggAnimations::Second);
    second.length = 0.8f;
    second.AddUniformScaleTrack(AnimationCurve({{0, 0}, {0.3f, 1.25f}, {0.5f, 0.9f}, {0.8f, 1}}));
    // Only the third axis turns: from -30 degrees through 12 at 0.4 s back to 0 at 0.8 s, so the
    // egg stands upright just as its scale settles.
    second.AddRotationTrack({}, {}, AnimationCurve({{0, -30}, {0.4f, 12}, {0.8f, 0}}));
    eggClips.AddClip(second);
    // Copied after both tracks were added, so it moves exactly like the second clip and differs
    // only in name.
    AnimationClip third = second;
    third.name = ToString(BonusEggAnimations::Third);
    eggClips.AddClip(third);
    AnimationClip gone;
    // Despite its name, the Idle clip makes the egg leave: it swells to 1.2 and then shrinks to
    // nothing.
    gone.name = ToString(BonusEggAnimations::Idle);
    gone.length = 0.35f;
    gone.AddUniformScaleTrack(AnimationCurve({{0, 1}, {0.12f, 1.2f}, {0.35f, 0}}));
    eggClips.AddClip(gone);
    RectTransform& eggButtonRect =
        Placed(scene, EggBonus::kButtonName, eggRoot.transform(), kCentre, {}, {260, 320});
    auto& eggImage = eggButtonRect.gameObject().AddComponent<UiImage>();
    // The two arguments select this file's own Picture, which returns a texture, and not the
    // helper that places an image in a scene.
    eggImage.texture = Picture("egg-bonus", [] {
        Image image(128, 160);
        image.FillEllipse(64, 84, 58, 74, Color::FromRgb(0xFFC93C));
        // Atop paints only where the egg is already drawn, so spots near the rim don't spill into
        // the transparent corners.
        image.Spots(Color::FromRgb(0xFFE8A3), 7, 5, 10, 42, Image::Blend::Atop);
        return image;
    });
    // The button's 260 by 320 is slightly wider in proportion than the 128 by 160 picture, so the
    // egg is drawn about 256 wide instead of being stretched.
    eggImage.preserveAspect = true;
    Button& eggButton = eggButtonRect.gameObject().AddComponent<Button>();
    eggButton.transition = Button::Transition::Scale;
    eggButton.interactable = false;  // until the controller offers it
    Rewarded(eggButton, RWType::EggBonus);
    // Left empty here; EggBonus gets the label through amountText.
    Text& amount = Label(scene, "EggBonusAmount", eggButtonRect.transform(), "", 60, kInk);
    eggBonus.amountText = &amount;

    // Created last because it needs both bonuses, and as an object of the scene rather than a
    // child of the canvas, since it shows nothing itself.
    auto& controller =
        scene.CreateObject("LaboratoryBonusController").AddComponent<LaboratoryBonusController>();
    controller.timer = 30;
    controller.tapBonus = &tapBonus;
    controller.eggBonus = &eggBonus;
}

}  // namespace Pelotrix::Content
