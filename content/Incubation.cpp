#include "content/Incubation.h"

#include "content/LaboratoryEgg.h"
#include "content/LocationScreen.h"
#include "content/ScreenHelpers.h"
#include "content/WorldHelpers.h"
#include "content/art/EggModel.h"
#include "shell/HiddenWhile.h"

#include <array>
#include <memory>
#include <string>

#include "foundation/AFKTimer.h"
#include "foundation/Counter.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "incubation/FixPopup.h"
#include "incubation/Incubator.h"
#include "incubation/IncubatorEffect.h"
#include "incubation/IncubatorParticlesPool.h"
#include "incubation/IncubatorsController.h"
#include "incubation/SubstractTimeParticle.h"
#include "laboratory/EggUI.h"
#include "laboratory/TimeSO.h"
#include "monetization/AdsListener.h"
#include "monetization/RWButton.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/LocationCanvas.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

namespace {

using Incubator::IncubatorEffect;
using namespace Ui;

constexpr Color kNight = Color::FromRgb(0x16213E);
constexpr Color kCard = Color::FromRgb(0x24345C);
constexpr Color kRepair = Color::FromRgb(0x2EA44F);
constexpr Color kVideo = Color::FromRgb(0x7B2FF7);
constexpr Color kAlarm = Color::FromRgb(0xE63946);

// A red frame round an incubator's card, drawn while the incubator is broken.
TextureId BrokenFrame() {
    return TextureRegistry::Default().Memo("incubator-broken-frame", [] {
        Image image(230, 250);  // half the card's size
        image.FillRoundedRect(0, 0, 230, 250, 16, kAlarm);
        image.FillRoundedRect(8, 8, 214, 234, 10, Color::Clear(), Image::Blend::Replace);
        return image;
    });
}

// Hatching takes from one minute for Common (60) to two hours for Legendary (7200). The result is
// shared and const: the four incubators hold the same table, so none of them can alter the times
// of the others through it.
std::shared_ptr<const TimeSO> HatchTimes() {
    auto times = std::make_shared<TimeSO>();
    times->Common.timeInSeconds = 60;
    times->Uncommon.timeInSeconds = 300;
    times->Rare.timeInSeconds = 900;
    times->Epic.timeInSeconds = 3600;
    times->Legendary.timeInSeconds = 7200;
    return times;
}

// Gives a button the reward logic and the ad listener of a rewarded video of this kind: the
// reward reaches the location only when the ads manager reports it.
Ads::AdsListener& MakeRewarded(Button& button, RWType kind) {
    GameObject& object = button.gameObject();
    // The kind of reward is carried by this component; the listener's placement stays None for
    // both of the buttons built here.
    object.AddComponent<RWButton>().type = kind;
    auto& listener = object.AddComponent<Ads::AdsListener>();
    listener.placementType = ::Ads::PlacementType::None;
    return listener;
}

// A factory, not a single label: the pool below receives the function itself and can call it
// whenever it needs another object. The label is created without a parent, so placing it in the
// hierarchy is left to whoever calls this.
GameObject& LabelTemplate(Scene& scene) {
    RectTransform& element = scene.CreateObject("TimeLabel").AddComponent<RectTransform>();
    element.Place(kCentre, {0, 0}, {260, 80});
    GameObject& object = element.gameObject();
    auto& particle = object.AddComponent<Incubator::SubstractTimeParticle>();
    particle.heigth = -180;  // canvas y grows downwards: rise towards the top
    // Pairs of time and value: the curve stays at 1 until 0.6 of its length and then drops to 0 at
    // the end.
    particle.animationCurve = AnimationCurve{{0, 1}, {0.6f, 1}, {1, 0}};
    Text& text = object.AddComponent<Text>();
    text.text = "-10s";
    text.fontSize = 60;
    text.bold = true;
    text.color = kGold;
    text.alignment = TextAlignment::MiddleCenter;
    text.raycastTarget = false;
    // The text is added after the particle component, so the link between them is made last.
    particle.textMesh = &text;
    return object;
}

// Builds a translucent panel with an effect component and leaves it switched off, so nothing shows
// until the object is activated. The caller gets a reference to store in the incubator. Effects
// that last, such as light and sparks, pass true for loop; the single poof passes false.
Ref<IncubatorEffect> Effect(Scene& scene, const std::string& name, Transform& parent, Vector2 position,
                            Vector2 size, Color color, bool loop) {
    UiImage& image = Panel(scene, name, parent, kCentre, position, size, color);
    // The effect panels are larger than the egg and lie over the card, so they must not take its
    // taps.
    image.raycastTarget = false;
    GameObject& object = image.gameObject();
    auto& effect = object.AddComponent<IncubatorEffect>();
    effect.loop = loop;
    effect.duration = 0.5f;
    object.SetActive(false);
    return &effect;
}

Incubator::Incubator& BuildIncubator(Scene& scene, Transform& group, int index, Vector2 position,
                                     const std::shared_ptr<const TimeSO>& times) {
    std::string name = Incubator::Incubator::ObjectName(index);
    UiImage& card = Panel(scene, name, group, kTopLeft, position, {460, 500}, kCard);
    Transform& root = card.transform();

    Ref<IncubatorEffect> light =
        Effect(scene, name + "Light", root, {0, -40}, {300, 360}, kGold.WithAlpha(0.35f), true);
    // The red pulse of a broken incubator, behind the egg and its rarity.
    Ref<IncubatorEffect> sparks =
        Effect(scene, name + "Sparks", root, {0, -40}, {320, 360}, kAlarm.WithAlpha(0.45f), true);
    sparks->pulsesPerSecond = 6;
    UiImage& dome = Panel(scene, name + "Dome", root, kCentre, {0, -40}, {300, 340},
                          Color::FromRgb(0x9AD1F5).WithAlpha(0.18f));
    dome.raycastTarget = false;
    // A broken incubator is marked on itself: a red frame round the card and an alert badge on
    // its corner, beneath the egg and the texts.
    UiImage& broken = Picture(scene, name + "Broken", root, kCentre, {}, {}, BrokenFrame());
    broken.raycastTarget = false;
    broken.GetComponent<RectTransform>()->Stretch();
    Picture(scene, name + "BrokenBadge", broken.transform(), kTopRight, {-12, 12}, {96, 96}, AlertBadge())
        .raycastTarget = false;
    broken.gameObject().SetActive(false);
    // The egg itself: its own kind's portrait, as the laboratory and the hatch screen show it.
    UiImage& egg = Picture(scene, name + "Egg", root, kCentre, {0, -52}, {186, 248}, kNoTexture);
    egg.preserveAspect = true;
    // The egg's rarity, named beneath it.
    Text& eggLabel =
        Label(scene, name + "EggLabel", root, "", 36, Color::White(), kCentre, {0, 98}, {300, 44});
    Ref<IncubatorEffect> poof =
        Effect(scene, name + "Poof", root, {0, -30}, {320, 320}, Color::White().WithAlpha(0.8f), false);

    UiImage& plate = Panel(scene, name + "Plate", root, kBottom, {0, -24}, {400, 100}, kNight);
    plate.raycastTarget = false;
    Text& time = Label(scene, name + "Text", plate.transform(), "", 54, Color::White());
    time.bold = true;
    RectTransform& spot = Placed(scene, name + "LabelSpot", root, kCentre, {0, -160}, {10, 10});

    auto& incubator = card.gameObject().AddComponent<Incubator::Incubator>();
    incubator.timeSo = times;
    incubator.timeText = &time;
    incubator.timerMaterial = &time;
    incubator.brokenMaterialColor = kAlarm;
    incubator.fixedMaterialColor = Color::White();
    incubator.eggVisual = &egg.gameObject();
    incubator.particleSpawnPosition = &spot.transform();
    incubator.light = light;
    incubator.poof = poof;
    incubator.sparks = sparks;
    incubator.brokenMarker = &broken.gameObject();
    Ref<UiImage> eggImage = &egg;
    Ref<Text> eggText = &eggLabel;
    incubator.setEggVisual = [eggImage, eggText](const DNAMain::EggPtr& held) {
        if (!held)
            return;
        if (eggImage) {
            eggImage->texture = Art::EggPortrait(held->EggType());
            eggImage->color = Color::White();
        }
        if (eggText)
            eggText->text = ToString(held->Rare());
    };
    return incubator;
}

// The camera and light of the hatch screen's egg, framed as in the laboratory; the clear
// colour matches the location's background.
void BuildEggCamera(Scene& scene) {
    MainCamera(scene, {0, 0.5f, -8.5f}, {0, 0.2f, 0}, 50, kNight);
    SceneLight(scene, "IncubationLight", {45, 25, 0}, Color(0.45f, 0.45f, 0.5f));
}

void BuildFixPopup(Scene& scene, Transform& root) {
    GameObject& holder = scene.CreateObject("FixPopupRoot", &root);
    holder.AddComponent<RectTransform>().Stretch();
    auto& fix = holder.AddComponent<Incubator::FixPopup>();

    RectTransform& popup = Element(scene, Incubator::FixPopup::kPopupName, holder.transform());
    popup.Stretch();
    popup.gameObject().SetActive(false);
    Transform& panel = popup.transform();

    RectTransform& backdrop = Element(scene, "FixBackdrop", panel);
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<UiImage>().color = Color::Black().WithAlpha(0.6f);
    fix.panelButton = &backdrop.gameObject().AddComponent<Button>();
    fix.panelButton->transition = Button::Transition::None;

    UiImage& window = Panel(scene, "FixWindow", panel, kCentre, {0, 0}, {880, 900}, kPaper);
    Transform& box = window.transform();
    Text& title = Label(scene, "FixTitle", box, "Incubator broken!", 64, kNight);
    title.bold = true;
    title.GetComponent<RectTransform>()->Place(kTop, {0, 60}, {780, 100});
    Text& body = Label(scene, "FixBody", box, "Repair it and the egg goes on hatching.", 40, kNight);
    body.bold = false;
    body.GetComponent<RectTransform>()->Place(kTop, {0, 180}, {760, 120});

    UiImage& price = Panel(scene, "FixPrice", box, kTop, {0, 330}, {420, 110}, Color::FromRgb(0xFFF1C1));
    Text& cost = Label(scene, "FixCost", price.transform(), "", 60, Color::FromRgb(0x8A5A00));
    Picture(scene, "FixCostCoin", price.transform(), kCentre, {-130, 0}, {70, 70},
            PictureFactory::Default().Coin());
    cost.bold = true;
    fix.costTextMesh = &cost;

    Button& buy = MakeButton(
        scene, Incubator::FixPopup::kBuyButtonName, box, kTop, {0, 490}, {680, 130},
        ButtonStyle{.color = kRepair, .caption = {.size = 46}, .transition = Button::Transition::ColorTint},
        "Repair for coins");
    Button& reward = MakeButton(
        scene, Incubator::FixPopup::kRewardButtonName, box, kTop, {0, 650}, {680, 130},
        ButtonStyle{.color = kVideo, .caption = {.size = 46}, .transition = Button::Transition::ColorTint},
        "Repair for a video");
    Button& close = MakeButton(
        scene, Incubator::FixPopup::kCloseButtonName, box, kTopRight, {-20, 20}, {90, 90},
        ButtonStyle{.color = kAlarm, .caption = {.size = 50}, .transition = Button::Transition::ColorTint},
        "X");
    fix.rewardListener = &MakeRewarded(reward, RWType::FixIncubator);
    fix.buyFixButton = &buy;
    fix.closeButton = &close;
    fix.popup = &popup.gameObject();
}

}  // namespace

void BuildIncubation(Scene& scene) {
    // The surviving services come from the location's common set; the idle timer and the
    // haptics door are this scene's own, and the incubators read the idle time when they wake.
    scene.CreateObject("AFKTimer").AddComponent<AFKTimer>();
    scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();

    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& mainCanvas = canvasObject.AddComponent<MainCanvas>();
    mainCanvas.location = Location::Incubator;
    RectTransform& background = Element(scene, "IncubationBackground", canvasObject.transform());
    background.Stretch();
    background.gameObject().AddComponent<UiImage>().color = kNight;

    RectTransform& safe = Element(scene, "IncubationSafeArea", canvasObject.transform());
    safe.gameObject().AddComponent<SafeArea>();
    auto& locationGroup = safe.gameObject().AddComponent<CanvasGroup>();
    Transform& root = safe.transform();

    Text& title = Label(scene, "IncubationTitle", root, "Incubators", 76, Color::White());
    title.bold = true;
    title.fontSize = 60;
    title.GetComponent<RectTransform>()->Place(kTop, {0, 190}, {900, 80});
    Text& hint =
        Label(scene, "IncubationHint", root, "Tap an egg to hatch it sooner", 40, Color::FromRgb(0xA9B8D9));
    hint.GetComponent<RectTransform>()->Place(kTop, {0, 300}, {900, 60});
    // The first-time hint's band says the same in the same place: one of them at a time.
    auto& hintHider = hint.gameObject().AddComponent<UI::HiddenWhile>();
    hintHider.group = &hint.gameObject().AddComponent<CanvasGroup>();
    hintHider.otherNames = {"IncubatorTutorial"};

    BuildCoinDisplay(scene, root);

    UiImage& error = Picture(scene, "IncubatorError", root, kTopRight, {-30, 30}, {90, 90}, AlertBadge());
    error.raycastTarget = false;
    error.gameObject().SetActive(false);
    mainCanvas.error = &error.gameObject();

    UiImage& full = Panel(scene, MainCanvas::kIncubatorsFullName, root, kTop, {0, 285}, {900, 90}, kAlarm);
    full.raycastTarget = false;
    Label(scene, "IncubatorsFullText", full.transform(), "All incubators are full!", 46, Color::White())
        .bold = true;
    full.gameObject().SetActive(false);
    mainCanvas.incubatorsFull = &full.gameObject();
    // With every incubator full the notice says what matters, in the hint's place.
    hintHider.others.emplace_back(&full.gameObject());

    RectTransform& group = Placed(scene, "Incubators", root, kTop, {0, 430}, {980, 1020});
    auto times = HatchTimes();
    const std::array<Vector2, Incubator::Incubator::kCount> spots{{{20, 0}, {500, 0}, {20, 520}, {500, 520}}};
    std::array<Incubator::Incubator*, Incubator::Incubator::kCount> incubators{};
    for (int i = 0; i < Incubator::Incubator::kCount; ++i)
        incubators[i] = &BuildIncubator(scene, group.transform(), i + 1, spots[i], times);
    group.gameObject().AddComponent<Incubator::IncubatorsController>();

    // Created after the controller, so its start sees the egg that has just been placed.
    RectTransform& noticeHolder = Element(scene, "IncubatorsFullNotice", root);
    auto& notice = noticeHolder.gameObject().AddComponent<LocationCanvas>();
    notice.location = Location::Incubator;
    notice.locationObject = &full.gameObject();

    // Clear of the ad banner and the navigation bar along the bottom edge.
    Button& speedUp = MakeButton(
        scene, "SpeedUpButton", root, kBottom, {0, -230}, {760, 110},
        ButtonStyle{.color = kVideo, .caption = {.size = 36}, .transition = Button::Transition::ColorTint},
        "Watch a video: -30 min for every egg");
    MakeRewarded(speedUp, RWType::SubtractTime);

    GameObject& poolObject = scene.CreateObject("IncubatorParticlesPool", &root);
    poolObject.AddComponent<RectTransform>().Stretch();
    auto& pool = poolObject.AddComponent<Incubator::IncubatorParticlesPool>();
    pool.poolCount = 4;
    pool.autoExpand = true;
    pool.spherePrefab = LabelTemplate;

    BuildFixPopup(scene, root);

    // The hatch screen: its 3D egg is drawn beneath the interface, so the location's own
    // panels step aside while it is shown; the screen leaves for the nursery afterwards.
    BuildEggCamera(scene);
    EggUI& eggScreen = BuildEggScreen(scene, canvasObject.transform());
    Ref<EggUI> screen = &eggScreen;
    Ref<CanvasGroup> location = &locationGroup;
    Ref<GameObject> backdrop = &background.gameObject();
    for (Incubator::Incubator* incubator : incubators)
        incubator->openHatchScreen = [screen, location, backdrop](const DNAMain::EggPtr& held) {
            EggUI* shown = screen.Get();
            if (!held || shown == nullptr)
                return;
            if (CanvasGroup* panels = location.Get()) {
                panels->alpha = 0;
                panels->interactable = false;
                panels->blocksRaycasts = false;
            }
            if (GameObject* image = backdrop.Get())
                image->SetActive(false);
            // The incubator forgets its egg once the screen is up; from here the monster is
            // the hand-over's, in the store too, until the nursery has stored it.
            if (auto* handOver = DNAMain::DataTransferManager::instance())
                handOver->KeepMonster(held->Monster());
            shown->Init(held, EggUILocation::Incubator, EggAnimations::Intro);
        };
}

}  // namespace Pelotrix::Content
