/*
 * Sets up what surrounds the board: the camera with its menu, play and fight rigs, the light, the
 * walkable floor, the row of slots and the victory fireworks. The rigs are viewpoints held by two
 * components on the manager object; only the menu rig starts active. The row object carries the
 * slot manager and the tap selector, and its pads are registered with the manager from left to
 * right. A tutorial round swaps in tutorial variants of the manager, selector and slots.
 */
#include "content/MahjongParts.h"

#include <string>

#include "mahjong/CameraManager.h"
#include "mahjong/FightCamera.h"
#include "mahjong/PlayerTile.h"
#include "mahjong/PlayerTileManager.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/PlayerTileTutorial.h"
#include "mahjong/RaycastSelectPlate.h"
#include "mahjong/RaycastSelectPlateTutorial.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Light.h"
#include "round/FireworkVictoryPlay.h"

namespace Pelotrix::Content::MahjongParts {

namespace {

constexpr int kSlotCount = 7;
// Wider than a pad's 0.88, which leaves a gap of 0.12 between neighbours.
constexpr float kSlotSpacing = 1.0f;
constexpr Color kPad = Color::FromRgb(0x5B6C8F);

}  // namespace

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
    // The real camera starts in the menu rig's pose, so the first frame is already right.
    cameraObject.transform().localPosition = menu.transform().localPosition;
    cameraObject.transform().localRotation = menu.transform().localRotation;

    GameObject& play = scene.CreateObject("CameraInGame");
    play.transform().localPosition = {0, 9.6f, -5.4f};
    // From 9.6 up and 5.4 back to a point 1.4 ahead is a drop of 9.6 over 6.8, a view of about 55
    // degrees downwards.
    play.transform().LookAt(Vector3{0, 0, 1.4f});
    auto& playRig = play.AddComponent<CameraRig>();
    play.SetActive(false);

    GameObject& managerObject = scene.CreateObject("CameraManager");
    auto& manager = managerObject.AddComponent<CameraManager>();
    manager.cameraMainMenu = &menuRig;
    manager.cameraInGame = &playRig;

    // Looks down on the arena at the play rig's angle; placed when the board is gone.
    GameObject& fight = scene.CreateObject("CameraFight");
    // Copied after the play rig's LookAt; taken earlier, it would miss that angle.
    fight.transform().localRotation = play.transform().localRotation;
    auto& fightRig = fight.AddComponent<CameraRig>();
    // Set relative to the play rig, so the fight view wins when both are active even if the play
    // priority changes.
    fightRig.priority = playRig.priority + 10;
    fight.SetActive(false);
    // Lives on the manager object because the fight rig itself starts inactive.
    auto& framing = managerObject.AddComponent<FightCamera>();
    framing.rig = &fightRig;
    framing.lensFrom = &playRig;

    GameObject& lightObject = scene.CreateObject("MahjongLight");
    lightObject.transform().SetEulerAngles({55, 20, 0});
    lightObject.AddComponent<Light>().ambientColor = Color(0.5f, 0.5f, 0.55f);
}

void BuildArena(Scene& scene, bool tutorialBoard) {
    GameObject& arena = scene.CreateObject("FightArena");
    auto& surface = arena.AddComponent<NavMeshSurface>();
    // Shares its centre with the 9.6 by 11.4 arena floor and is 0.1 smaller on each side, so units
    // stop short of the edge.
    surface.AddRectangle({0, 0, 1.6f}, 9.4f, 11.2f);

    GameObject& row = scene.CreateObject("PlayerTileManager");
    // The tutorial classes derive from the plain ones, so one base reference serves both cases
    // below.
    PlayerTileManager& slots =
        tutorialBoard ? row.AddComponent<PlayerTileManagerTutorial>() : row.AddComponent<PlayerTileManager>();
    RaycastSelectPlate& selector = tutorialBoard ? row.AddComponent<RaycastSelectPlateTutorial>()
                                                 : row.AddComponent<RaycastSelectPlate>();
    // A mask with just the tile layer's bit, so the selector's rays pass over other layers.
    selector.whatIsInteractable = 1 << kTileLayer;
    LevelEnvSOPtr level = LevelAsset();
    Material gold;
    gold.color = kGold;
    for (int i = 0; i < kSlotCount; ++i) {
        // Centres the row on x = 0: slot 0 gets (0 - 3) * 1 = -3, slot 3 gets 0 and slot 6 gets 3.
        float x = (static_cast<float>(i) - (kSlotCount - 1) / 2.0f) * kSlotSpacing;
        GameObject& pad = Shape(scene, "PlayerTile" + std::to_string(i), &row.transform(), MeshKind::Cylinder,
                                {x, 0, kSlotRowZ}, {0.88f, 0.05f, 0.88f}, kPad);
        PlayerTile& slot =
            tutorialBoard ? pad.AddComponent<PlayerTileTutorial>() : pad.AddComponent<PlayerTile>();
        // Only plain slots are given the level here; tutorial slots go without it.
        if (!tutorialBoard)
            slot.levelEnvSo = level;
        slot.goldPadMaterial = gold;
        slot.spawnParticle = &Effect(scene, "SpawnEffect", &pad.transform(), ParticleKind::Burst, kPaper);
        slot.mergeParticle = &Effect(scene, "MergeEffect", &pad.transform(), ParticleKind::Sparks, kGold);
        slots.playerTiles.emplace_back(slot);
    }

    auto& fireworks = scene.CreateObject("Fireworks").AddComponent<FireworkVictoryPlay>();
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        // Shifting x by 3 and dividing by 7 keeps the hue within 0 to 1: about 0.07, 0.43 and 0.79
        // for the three.
        fireworks.fireworksParticles.emplace_back(&Effect(scene, "Firework", &fireworks.transform(),
                                                          ParticleKind::Fireworks,
                                                          Color::FromHsv((x + 3) / 7, 0.6f, 1), {x, 3, 3}));
    }
}

}  // namespace Pelotrix::Content::MahjongParts
