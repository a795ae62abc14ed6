#include "content/Laboratory.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/GameAssets.h"
#include "content/LaboratoryEgg.h"
#include "content/LocationScreen.h"
#include "content/NavigationBar.h"
#include "content/WorldHelpers.h"
#include "content/art/MonsterDesign.h"
#include "foundation/Counter.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "laboratory/ChainCountLabel.h"
#include "laboratory/Connection.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/EggUI.h"
#include "laboratory/HelixStage.h"
#include "laboratory/LaboratoryPrices.h"
#include "laboratory/Position.h"
#include "laboratory/TapIncome.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/FPSMonitor.h"
#include "shell/HiddenWhile.h"
#include "shell/LibraryPopup.h"
#include "shell/MainCanvas.h"
#include "shell/UIBouncer.h"
#include "shell/UIIncomeParticlePool.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

// Distance of the DNA shelf's bottom edge from the screen's: the navigation bar sits below it.
constexpr float kShelfBottom = 240;

// Each kind's strands take its DNA colour.
Material KindMaterial(DNAType type) {
    Material material;
    material.color = Art::DnaColor(type);
    return material;
}

// One rung: a slot at each end with a bar that grows from the middle toward it once a strand
// sits there. Sockets and bars hang from the rung, because any child of a slot is a strand.
GameObject& Rung(Scene& scene) {
    GameObject& rung = scene.CreateObject("Rung");
    rung.AddComponent<Connection>();
    constexpr Color kSocket = Color::FromRgb(0xC5CBD8);
    // The sign mirrors the two halves: sockets sit at -0.7 and 0.7, and each bar mesh is 0.7 long
    // with its centre 0.35 out, so it reaches from the middle exactly to its socket.
    for (float side : {-1.0f, 1.0f}) {
        Shape(scene, "Socket", &rung.transform(), MeshKind::Sphere, {0.7f * side, 0, 0},
              {0.16f, 0.16f, 0.16f}, kSocket);
        // Bar is an empty pivot at the middle of the rung and the mesh is its child, shifted by
        // half its length. Scaling the pivot therefore keeps the inner end in place: at scale 0.5
        // the mesh covers 0 to 0.35. It starts at zero, so an unfilled rung shows no bar.
        GameObject& bar = scene.CreateObject("Bar", &rung.transform());
        bar.transform().localScale = Vector3(0, 0, 0);
        Shape(scene, "BarMesh", &bar.transform(), MeshKind::Box, {0.35f * side, 0, 0}, {0.7f, 0.07f, 0.07f},
              kSocket);
        GameObject& slot = scene.CreateObject("Slot", &rung.transform());
        slot.transform().localPosition = Vector3(0.7f * side, 0, 0);
        slot.AddComponent<Position>().bar = &bar.transform();
    }
    return rung;
}

GameObject& Strand(Scene& scene) {
    GameObject& strand = scene.CreateObject("Strand");
    strand.transform().localScale = Vector3(0.3f, 0.3f, 0.3f);
    strand.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
    return strand;
}

GameObject& IncomeLabel(Scene& scene) {
    GameObject& object = scene.CreateObject("IncomeLabel");
    object.AddComponent<RectTransform>().Place(kCentre, {}, {320, 110});
    auto& particle = object.AddComponent<UIIncomeParticle>();
    particle.canvasGroup = &object.AddComponent<CanvasGroup>();
    particle.canvasGroup->blocksRaycasts = false;
    Text& text = object.AddComponent<Text>();
    text.fontSize = 72;
    text.bold = true;
    text.color = kGold;
    text.alignment = TextAlignment::MiddleCenter;
    text.raycastTarget = false;
    particle.textMesh = &text;
    particle.rectTransform = object.GetComponent<RectTransform>();
    particle.heigth = 170;
    // The curve falls slowly from 1 to 0.9 over the first 0.6 of its range and drops to 0 in the
    // rest, so most of the change comes late.
    particle.animationCurve = AnimationCurve({{0, 1, 0, 0}, {0.6f, 0.9f, 0, 0}, {1, 0, 0, 0}});
    return object;
}

void BuildWorld(Scene& scene) {
    // Aimed low, so the bench stands clear above the DNA shop and the navigation bar.
    MainCamera(scene, {0, 0.5f, -8.5f}, {0, 0.2f, 0}, 50, Color::FromRgb(0xD8ECF3));
    SceneLight(scene, "LaboratoryLight", {45, 25, 0}, Color(0.45f, 0.45f, 0.5f));

    Shape(scene, "LabBench", nullptr, MeshKind::Cylinder, {0, -1.62f, 0}, {2.2f, 0.2f, 2.2f},
          Color::FromRgb(0x7E8AA2));
    Shape(scene, "LabBenchTop", nullptr, MeshKind::Cylinder, {0, -1.5f, 0}, {1.8f, 0.06f, 1.8f},
          Color::FromRgb(0xB8C2D6));

    GameObject& helix = scene.CreateObject("Helix");
    GameObject& chainObject = scene.CreateObject("DNAChain", &helix.transform());
    auto& chain = chainObject.AddComponent<DNAChain>();
    chain.dnaPart = Rung;
    chain.angle = 24;
    chain.offsetY = 0.3f;
    helix.AddComponent<HelixStage>().chain = &chain;

    auto& creator = scene.CreateObject("DNACreator").AddComponent<DNACreator>();
    creator.DNA = Strand;
    Material redAtom;
    redAtom.color = Color::FromRgb(0xFF595E);
    creator.atomMaterial = {KindMaterial(DNAType::Atom), redAtom};
    creator.agilityMaterial = KindMaterial(DNAType::Agility);
    creator.strengthMaterial = KindMaterial(DNAType::Strength);
    creator.loveMaterial = KindMaterial(DNAType::Love);
}

void BuildScreen(Scene& scene) {
    MainCanvas& mainCanvas = BuildMainCanvas(scene, Location::Laboratory);
    Transform& root = mainCanvas.transform();

    // Bottom-most, so every control drawn later takes its own taps.
    RectTransform& tapRect = Element(scene, TapIncome::kObjectName, root);
    tapRect.Stretch();
    tapRect.gameObject().AddComponent<UiImage>().color = Color::Clear();
    auto& tapIncome = tapRect.gameObject().AddComponent<TapIncome>();
    const LaboratoryPrices& prices = GameAssets::Current().laboratoryPrices;
    tapIncome.tapIncome = prices.tapIncome;

    auto& counter = BuildCoinDisplay(scene, root);

    // One tap instruction at a time: this one waits while the first-time tap hint or the egg
    // screen shows.
    RectTransform& hintArea = Placed(scene, "TapToBoostArea", root, kCentre, {}, {});
    auto& hintHider = hintArea.gameObject().AddComponent<UI::HiddenWhile>();
    hintHider.group = &hintArea.gameObject().AddComponent<CanvasGroup>();
    hintHider.otherNames = {"TapTutorial", EggUI::kMainName};
    Text& hint = Label(scene, "TapToBoost", hintArea.transform(), "Tap anywhere to earn coins!", 56, kInk,
                       kCentre, {0, 330}, {960, 110});
    hint.gameObject().AddComponent<UI::UIBouncer>().bounceKoef = 0.06f;
    counter.tapToBoost = &hint.gameObject();

    // The DNA shop, just above the navigation bar; out of sight under the egg screen.
    RectTransform& shop = Placed(scene, "DNAShop", root, kCentre, {}, {});
    auto& shopHider = shop.gameObject().AddComponent<UI::HiddenWhile>();
    shopHider.group = &shop.gameObject().AddComponent<CanvasGroup>();
    shopHider.otherNames = {EggUI::kMainName};
    RectTransform& shelf =
        Placed(scene, "DNAShelf", shop.transform(), kBottom, {0, -kShelfBottom}, {1040, 270});
    // Opaque: the pedestal behind never shows through.
    shelf.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xF7FAFD);
    // The offers side by side in the file's order, each button in its kind's DNA colour.
    for (size_t i = 0; i < prices.offers.size(); ++i) {
        const LaboratoryPrices::Offer& offer = prices.offers[i];
        float x = (static_cast<float>(i) - static_cast<float>(prices.offers.size() - 1) / 2) * 255;
        Button& button = MakeButton(scene, DNAButton::ObjectName(offer.type), shop.transform(), kBottom,
                                    {x, -kShelfBottom - 30}, {230, 210}, Art::DnaColor(offer.type));
        button.interactable = false;  // until the counter reports a balance that covers the price
        auto& dna = button.gameObject().AddComponent<DNAButton>();
        dna.type = offer.type;
        dna.cost = offer.cost;
        // The price must be the first label: the button finds it as its first text.
        Label(scene, "Price", button.transform(), "", 56, Color::White(), kBottom, {24, -18}, {150, 80});
        Picture(scene, "PriceCoin", button.transform(), kBottom, {-56, -38}, {44, 44},
                PictureFactory::Default().Coin());
        Label(scene, "Kind", button.transform(), ToString(offer.type), 36, Color::White(), kTop, {0, 22},
              {220, 70});
    }

    // The strands the chain holds and takes, under the coin display.
    RectTransform& chainCount = Placed(scene, "ChainCount", root, kTop, {0, 196}, {300, 72});
    chainCount.gameObject().AddComponent<UiImage>().color = kPanel;
    chainCount.GetComponent<UiImage>()->raycastTarget = false;
    auto& counting = chainCount.gameObject().AddComponent<ChainCountLabel>();
    counting.label = &Label(scene, "ChainCountText", chainCount.transform(), "", 44, Color::White());
    counting.chain = scene.FindObjectOfType<DNAChain>();
    if (auto* stage = scene.FindObjectOfType<HelixStage>(); stage != nullptr) {
        stage->plate = &chainCount;
        stage->shelf = &shelf;
    }

    BuildNavigationBar(scene, root, Location::Laboratory);
    BuildNotices(scene, mainCanvas);

    BuildLaboratoryBonuses(scene, root);
    BuildEggScreen(scene, root);
    LockNavigationUnderEggScreen(scene);

    // Rising "+N" labels, above everything but the invitation; they never take taps.
    RectTransform& particles = Element(scene, "IncomeParticles", root);
    particles.Stretch();
    auto& pool = particles.gameObject().AddComponent<UIIncomeParticlePool>();
    pool.spherePrefab = IncomeLabel;
    pool.poolCount = 6;
    pool.autoExpand = true;  // fast tapping must never run out of labels
    tapIncome.particlePool = &pool;

    mainCanvas.libraryPopup = &BuildLibraryPopup(scene, root);
}

}  // namespace

void BuildLaboratory(Scene& scene) {
    BuildLocationServices(scene);
    scene.CreateObject("FPSMonitor").AddComponent<Utils::FPSMonitor>();
    BuildWorld(scene);
    BuildScreen(scene);
}

}  // namespace Pelotrix::Content
