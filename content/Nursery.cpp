#include "content/Nursery.h"

#include <algorithm>
#include <string>

#include "content/Library.h"
#include "content/ScreenHelpers.h"
#include "content/WorldHelpers.h"
#include "content/art/MonsterDesign.h"
#include "content/art/MonsterModel.h"
#include "foundation/EnumTraits.h"
#include "nursery/CardObject.h"
#include "nursery/Island.h"
#include "nursery/IslandsController.h"
#include "nursery/MonsterCollectionSO.h"
#include "nursery/MonsterGait.h"
#include "nursery/MonsterNavMesh.h"
#include "nursery/NurselingCardController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/CameraManagment.h"
#include "shell/HiddenWhile.h"
#include "shell/MainCanvas.h"

namespace Pelotrix::Content {

namespace {

using namespace Ui;

// Ground plan (metres, y up, z away from the camera): a square meadow in the middle, an
// island on each side of it, and a bridge from the meadow to each island. The walkable
// polygons of neighbours share their edge lines, so the mesh joins them there.
constexpr float kMeadowHalf = 1.8f;
constexpr float kBridgeLength = 1.6f;
constexpr float kBridgeHalfWidth = 0.7f;
constexpr float kIslandHalf = 2.6f;
constexpr float kIslandInner = kMeadowHalf + kBridgeLength;  // where an island begins
constexpr float kIslandCentre = kIslandInner + kIslandHalf;
constexpr float kWanderRadius = 6;
// Monsters are drawn larger than their models so that each stands tall enough on a phone's
// screen to be taken with a finger.
constexpr float kMonsterScale = 1.45f;

// Which side of the meadow each island lies on: Atom far, Love near, Agility right, Strength left.
Vector3 IslandDirection(DNAType type) {
    switch (type) {
        case DNAType::Atom:
            return {0, 0, 1};
        case DNAType::Love:
            return {0, 0, -1};
        case DNAType::Agility:
            return {1, 0, 0};
        case DNAType::Strength:
            return {-1, 0, 0};
    }
    return {};
}

// Ground that the dragging ray lands on: a box whose top face is at y = 0.
void Ground(GameObject& object) {
    // The height comes from the caller's shape: meadow and plateaus are 0.2 high and centred at
    // -0.1, bridges 0.16 high and centred at -0.08, so their tops all meet at y = 0. The sea,
    // centred at -0.9, ends at -0.8 and lies below them.
    object.AddComponent<BoxCollider>();
}

GameObject& MergeHighlight(Scene& scene) {
    // Both effects loop and nothing here ends them, so whoever creates the highlight must also
    // remove it; Poof below schedules its own end.
    GameObject& object = scene.CreateObject("MergeHighlight");
    auto& glow = object.AddComponent<ParticleEffect>();
    glow.kind = ParticleKind::Glow;
    glow.color = Color(1, 0.85f, 0.3f, 0.9f);
    glow.loop = true;
    GameObject& sparks = scene.CreateObject("MergeSparks", &object.transform());
    auto& effect = sparks.AddComponent<ParticleEffect>();
    effect.kind = ParticleKind::Sparks;
    effect.color = Color(1, 0.95f, 0.6f);
    effect.loop = true;
    return object;
}

// The puff stands high above the ground; its burst goes off on the ground below it, with a
// trail of sparks falling from where it stands.
GameObject& Poof(Scene& scene) {
    GameObject& object = scene.CreateObject("Poof");
    auto& trail = object.AddComponent<ParticleEffect>();
    trail.kind = ParticleKind::Sparks;
    trail.color = Color(1, 1, 1, 0.8f);
    GameObject& burst = scene.CreateObject("PoofBurst", &object.transform());
    burst.transform().localPosition = {0, -9.4f, 0};
    auto& effect = burst.AddComponent<ParticleEffect>();
    effect.kind = ParticleKind::Burst;
    effect.color = Color(1, 0.95f, 0.85f);
    // The effect is scheduled for removal 2.5 seconds after it is built, so its creator does not
    // have to clean it up.
    Object::Destroy(&object, 2.5f);
    return object;
}

Template MonsterTemplate(MobType type, Stars stars) {
    return [type, stars](Scene& scene) -> GameObject& {
        GameObject& root = Art::BuildMonsterModel(scene, type, stars);
        root.name = IslandsController::MonsterName(type, stars);
        // An overview stepped back to frame the islands on a narrow screen shows them smaller:
        // the monsters grow by as much, so they keep their size on the screen. Their walking
        // room (the agent's radius) stays as it is.
        float framed = 1;
        if (const auto* fit = Object::FindObjectOfType<CameraFit>(); fit != nullptr && fit->distance > 0)
            framed = std::max(1.0f, fit->FittedDistance() / fit->distance);
        root.transform().localScale = Vector3::One() * (kMonsterScale * framed);
        float size = 1.0f + 0.22f * static_cast<float>(stars);
        root.AddComponent<Animator>();
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.speed = 1.4f;
        agent.stoppingDistance = 0.2f;
        agent.radius = 0.4f * size * kMonsterScale;
        root.AddComponent<Rigidbody>();
        auto& collider = root.AddComponent<SphereCollider>();
        collider.center = {0, 0.5f * size, 0};
        collider.radius = 0.45f * size;
        auto& monster = root.AddComponent<MonsterNavMesh>();
        monster.particle = MergeHighlight;
        monster.navMeshAgent = &agent;
        monster.roamRadius = kWanderRadius;
        root.AddComponent<MonsterGait>();
        return root;
    };
}

void BuildWorld(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.backgroundColor = Color::FromRgb(0x8FD3F4);

    GameObject& overview = scene.CreateObject("OverviewCamera");
    overview.transform().localPosition = {0, 19, -13};
    overview.transform().LookAt(Vector3{0, 0, 0.8f});
    overview.AddComponent<CameraRig>().priority = 10;
    // Every island shows whole, on narrow screens too: the overview steps back along its line
    // of sight until their corners are clear of the screen's sides, of the coin display and the
    // merge line above and of the navigation bar below, centred between them.
    auto& fit = overview.AddComponent<CameraFit>();
    fit.focus = {0, 0, 0.8f};
    fit.distance = Vector3::Distance(overview.transform().localPosition, fit.focus);
    fit.area = Rect::MinMax(0.01f, 0.27f, 0.99f, 0.84f);
    const float edge = kIslandHalf;
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
        Vector3 centre = IslandDirection(type) * kIslandCentre;
        for (Vector3 corner : {Vector3{1, 0, 1}, Vector3{-1, 0, 1}, Vector3{1, 0, -1}, Vector3{-1, 0, -1}})
            fit.points.push_back(centre + corner * edge);
    }
    fit.Fit();
    cameraObject.transform().localPosition = overview.transform().localPosition;
    cameraObject.transform().localRotation = overview.transform().localRotation;

    GameObject& lightObject = scene.CreateObject("Sun");
    lightObject.transform().SetEulerAngles({55, 25, 0});
    auto& light = lightObject.AddComponent<Light>();
    light.intensity = 1;
    light.ambientColor = Color(0.42f, 0.44f, 0.5f);

    GameObject& sea = Shape(scene, "Sea", nullptr, MeshKind::Box, {0, -0.9f, 0}, {200, 0.2f, 200},
                            Color::FromRgb(0x3FA7D6));
    Ground(sea);
}

// One island: a coloured plateau with a sandy rim and a few trees, its own camera, and its
// part of the walkable mesh.
void BuildIsland(Scene& scene, Transform& controller, NavMeshSurface& walkable, NavMeshSurface& bridges,
                 CameraManagment& cameras, DNAType type) {
    Vector3 direction = IslandDirection(type);
    Vector3 centre = direction * kIslandCentre;
    Color tone = Art::DnaColor(type);
    std::string kind = ToString(type);

    GameObject& object = scene.CreateObject(kind + "Island", &controller);
    object.transform().localPosition = centre;
    auto& island = object.AddComponent<Island>();
    island.islandDNAType = type;
    GameObject& spawn = scene.CreateObject(kind + "IslandSpawn", &object.transform());
    island.spawnPosition = &spawn.transform();

    float side = kIslandHalf * 2;
    Shape(scene, kind + "IslandRim", &object.transform(), MeshKind::Box, {0, -0.55f, 0},
          {side + 0.5f, 0.7f, side + 0.5f}, Color::FromRgb(0xF2DDA4));
    GameObject& top = Shape(scene, kind + "IslandTop", &object.transform(), MeshKind::Box, {0, -0.1f, 0},
                            {side, 0.2f, side}, Color::Lerp(tone, Color::White(), 0.25f));
    Ground(top);
    // Trees stand in the corners, clear of the paths from the bridges.
    for (Vector3 corner : {Vector3{1, 0, 1}, Vector3{-1, 0, 1}, Vector3{1, 0, -1}, Vector3{-1, 0, -1}}) {
        Vector3 at = corner * (kIslandHalf + 0.05f);
        Shape(scene, kind + "Trunk", &object.transform(), MeshKind::Cylinder, at + Vector3{0, 0.3f, 0},
              {0.18f, 0.3f, 0.18f}, Color::FromRgb(0x8D5A3B));
        Shape(scene, kind + "Crown", &object.transform(), MeshKind::Cone, at + Vector3{0, 0.95f, 0},
              {0.75f, 0.9f, 0.75f}, Color::Lerp(tone, Color::FromRgb(0x2D6A4F), 0.55f));
    }
    walkable.AddRectangle(centre, side, side);

    // The bridge from the meadow's edge to the island's inner edge.
    Vector3 bridgeCentre = direction * (kMeadowHalf + kBridgeLength * 0.5f);
    bool alongX = direction.x != 0;
    Vector3 planks = alongX ? Vector3{kBridgeLength + 0.4f, 0.16f, kBridgeHalfWidth * 2}
                            : Vector3{kBridgeHalfWidth * 2, 0.16f, kBridgeLength + 0.4f};
    // The planks' ends lie on the meadow and the island, their top a centimetre above both: level
    // with them, the depth test would pick the top surface at random along the overlap.
    GameObject& bridge = Shape(scene, kind + "Bridge", &controller, MeshKind::Box,
                               bridgeCentre + Vector3{0, -0.07f, 0}, planks, Color::FromRgb(0xB08968));
    Ground(bridge);
    bridges.AddRectangle(bridgeCentre, alongX ? kBridgeLength : kBridgeHalfWidth * 2,
                         alongX ? kBridgeHalfWidth * 2 : kBridgeLength);

    GameObject& rig = scene.CreateObject(kind + "IslandCamera");
    rig.transform().localPosition = centre + Vector3{0, 8.5f, -6.5f};
    rig.transform().LookAt(centre);
    rig.AddComponent<CameraRig>().priority = 20;
    rig.SetActive(false);
    switch (type) {
        case DNAType::Atom:
            cameras.atomIslandCamera = &rig;
            break;
        case DNAType::Agility:
            cameras.agilityIslandCamera = &rig;
            break;
        case DNAType::Strength:
            cameras.strengthIslandCamera = &rig;
            break;
        case DNAType::Love:
            cameras.loveIslandCamera = &rig;
            break;
    }
}

// Fades and scales the popup in or out; the group blocks input only while the popup shows.
AnimationClip PopupClip(const char* name, bool appear, const Ref<CanvasGroup>& group) {
    AnimationClip clip;
    clip.name = name;
    clip.length = 0.3f;
    clip.AddUniformScaleTrack(appear ? AnimationCurve::EaseInOut(0, 0.6f, 0.3f, 1)
                                     : AnimationCurve::EaseInOut(0, 1, 0.3f, 0.6f));
    // Alpha is switched, not put on a curve. Both clips start by making the popup fully visible,
    // and the closing one also turns input off at once, so nothing on it can be tapped while it
    // shrinks.
    clip.AddEvent(0, [group, appear] {
        if (CanvasGroup* g = group.Get()) {
            g->alpha = 1;
            g->interactable = appear;
            g->blocksRaycasts = appear;
        }
    });
    // Hiding waits for the end of the closing clip, or the shrinking would not be seen. Afterwards
    // the group is back in the state that BuildScreen gives it at the start.
    if (!appear) {
        clip.AddEvent(0.3f, [group] {
            if (CanvasGroup* g = group.Get())
                g->alpha = 0;
        });
    }
    return clip;
}

void BuildScreen(Scene& scene, IslandsController& islands) {
    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<MainCanvas>().location = Location::Nurseling;
    Transform& root = canvasObject.transform();

    // No title: the coin display holds the top centre, and the navigation bar marks the location.
    // The merge line sits below the coin display and below the first-run hint's band, in ink
    // that reads on the sky and on every island.
    Text& hint = Label(scene, "MergeText", root, "Drag a monster onto its twin to merge them", 52, kInk, kTop,
                       {0, 450}, {1000, 130});
    hint.gameObject().SetActive(false);
    islands.mergeText = &hint.gameObject();
    // The first-run hint's band says the same while it shows: one of them at a time.
    auto& hintHider = hint.gameObject().AddComponent<UI::HiddenWhile>();
    hintHider.group = &hint.gameObject().AddComponent<CanvasGroup>();
    hintHider.otherNames = {"MergeTutorial"};

    RectTransform& popupRect = Element(scene, "CardPopup", root);
    popupRect.Stretch();
    GameObject& popupObject = popupRect.gameObject();
    auto& group = popupObject.AddComponent<CanvasGroup>();
    group.SetShown(false);
    auto& dim = popupObject.AddComponent<UiImage>();
    dim.color = Color(0.06f, 0.09f, 0.2f, 0.6f);
    auto& animation = popupObject.AddComponent<Animation>();
    animation.AddClip(PopupClip("CardAppear", true, Ref<CanvasGroup>(group)));
    animation.AddClip(PopupClip("CardClose", false, Ref<CanvasGroup>(group)));
    auto& popup = popupObject.AddComponent<NurselingCardController>();
    popup.cardSoList = CardCatalogue();

    Label(scene, "CardPopupTitle", popupRect.transform(), "New card!", 72, Color::White(), {0.5f, 0.5f},
          {0, -420}, {900, 100});
    CardObject& view = BuildCardView(scene, popupRect.transform());
    view.lockingObject->SetActive(false);
    view.chosenObject->SetActive(false);

    RectTransform& closeRect =
        Element(scene, NurselingCardController::kCloseButtonName, popupRect.transform());
    closeRect.Place({0.5f, 0.5f}, {0, 360}, {360, 120});
    auto& closeImage = closeRect.gameObject().AddComponent<UiImage>();
    closeImage.color = Color::FromRgb(0x57CC99);
    auto& close = closeRect.gameObject().AddComponent<Button>();
    close.targetGraphic = &closeImage;
    close.transition = Button::Transition::Scale;
    Label(scene, "CardPopupCloseText", closeRect.transform(), "Nice!", 56, Color::White(), {0.5f, 0.5f}, {},
          {360, 120});
    popup.button = &close;
}

}  // namespace

std::shared_ptr<const MonsterCollectionSO> NurseryMonsterCollection() {
    // Initialised on the first call and shared afterwards. The pointer is to a const collection,
    // so callers cannot change through it what the others see.
    static const std::shared_ptr<const MonsterCollectionSO> collection = [] {
        auto made = std::make_shared<MonsterCollectionSO>();
        // Every kind but the two markers at the ends of the enumeration.
        for (int i = 1; i < EnumCount<MobType>() - 1; ++i) {
            // With a count of 10 the loop would run from 1 to 8, leaving out 0 and 9. The cast
            // relies on the kinds being numbered without gaps.
            auto type = static_cast<MobType>(i);
            MonsterCollection entry;
            entry.Type = type;
            // Templates are added in star order, so Mob[0] builds the one-star monster and Mob[2]
            // the three-star one.
            for (Stars stars : {Stars::One, Stars::Two, Stars::Three})
                entry.Mob.push_back(MonsterTemplate(type, stars));
            made->Collections.push_back(std::move(entry));
        }
        return made;
    }();
    return collection;
}

void BuildNursery(Scene& scene) {
    BuildWorld(scene);

    GameObject& cameraObject = scene.CreateObject("CameraManagment");
    auto& cameras = cameraObject.AddComponent<CameraManagment>();

    GameObject& walkableObject = scene.CreateObject("Walkable");
    auto& walkable = walkableObject.AddComponent<NavMeshSurface>();
    // The bridges are walked over but never chosen as a place to rest: a monster resting on one
    // would stand in the way of every other crossing it.
    auto& bridges = scene.CreateObject("Bridges").AddComponent<NavMeshSurface>();
    bridges.area = MonsterNavMesh::PassageArea;

    GameObject& controllerObject = scene.CreateObject("IslandsController");
    GameObject& meadow = Shape(scene, "Meadow", &controllerObject.transform(), MeshKind::Box, {0, -0.1f, 0},
                               {kMeadowHalf * 2, 0.2f, kMeadowHalf * 2}, Color::FromRgb(0xA7D676));
    Ground(meadow);
    Shape(scene, "MeadowRim", &controllerObject.transform(), MeshKind::Box, {0, -0.55f, 0},
          {kMeadowHalf * 2 + 0.4f, 0.7f, kMeadowHalf * 2 + 0.4f}, Color::FromRgb(0xF2DDA4));
    walkable.AddRectangle({0, 0, 0}, kMeadowHalf * 2, kMeadowHalf * 2);
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love})
        BuildIsland(scene, controllerObject.transform(), walkable, bridges, cameras, type);

    GameObject& spawn = scene.CreateObject("SpawnPoint", &controllerObject.transform());
    GameObject& monsters = scene.CreateObject("Monsters");

    auto& islands = controllerObject.AddComponent<IslandsController>();
    islands.monsterCollection = NurseryMonsterCollection();
    islands.spawnPosition = &spawn.transform();
    // The islands' centres first, then the meadow's, then round each island: monsters shown one
    // after another stand apart, on every island before any island gets a second.
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love})
        islands.spreadPoints.push_back(IslandDirection(type) * kIslandCentre);
    islands.spreadPoints.push_back({});
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
        for (float x : {-1.5f, 0.0f, 1.5f}) {
            for (float z : {-1.5f, 0.0f, 1.5f}) {
                if (x != 0 || z != 0)
                    islands.spreadPoints.push_back(IslandDirection(type) * kIslandCentre + Vector3{x, 0, z});
            }
        }
    }
    islands.parent = &monsters.transform();
    islands.poofParticle = Poof;

    BuildScreen(scene, islands);
}

}  // namespace Pelotrix::Content
