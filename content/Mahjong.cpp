/*
 * Assembles the mahjong scene: shared level models, services, managers, camera, arena, interface
 * and finally the round creator. Whether the tutorial board is due is decided once and passed to
 * the arena, the interface and the round, so slots, texts, board and enemies agree. The order
 * carries meaning, since the interface looks up the fight camera made in the camera step. The
 * round creator receives templates, which are functions that build their objects only when called.
 */
#include "content/Mahjong.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/LocationScreen.h"
#include "content/MahjongParts.h"
#include "content/MahjongTutorialBoard.h"
#include "content/Services.h"
#include "foundation/Counter.h"
#include "mahjong/BoardLayout.h"
#include "mahjong/FightCamera.h"
#include "mahjong/OnStateChangeDisabler.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/GameManager.h"
#include "round/MahjongTutor.h"
#include "round/SceneCreator.h"
#include "round/UnitManager.h"
#include "round/WinLoseMajhong.h"
#include "shell/HiddenWhile.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content::MahjongParts {

// Callers rely on getting the same asset each time: BuildMahjong gives models to one result and
// drops it, while the slots and the round creator fetch the level for themselves.
LevelEnvSOPtr LevelAsset() {
    return SharedLevelEnv();
}

// The position is local to `parent`, or to the scene when `parent` is null. The effect stays quiet
// until something plays it, because playing on awake is turned off.
ParticleEffect& Effect(Scene& scene, const std::string& name, Transform* parent, ParticleKind kind,
                       Color color, Vector3 position) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.kind = kind;
    effect.color = color;
    effect.playOnAwake = false;
    return effect;
}

}  // namespace Pelotrix::Content::MahjongParts

namespace Pelotrix::Content {

using namespace MahjongParts;

namespace {

// Counted in steps, not in scene units; BuildRound spreads them by 1.3.
constexpr std::array<float, 5> kEnemySpawnX{-2, -1, 0, 1, 2};
// The tutorial board's fight uses the middle three spawn points only.
constexpr std::array<float, 3> kTutorialEnemySpawnX{-1, 0, 1};

// The interface helpers every location screen shares.
using Ui::kBottom;
using Ui::kCentre;
using Ui::Label;
using Ui::Placed;

const std::vector<BoardLayout>& Layouts() {
    return GameAssets::Current().boards;
}

void BuildInterface(Scene& scene, bool tutorialBoard) {
    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<MainCanvas>().location = Location::Mahjong;
    Transform& root = canvasObject.transform();

    DNAMain::Counter& coins = BuildCoinDisplay(scene, root);

    Text& goal = Label(scene, "MahjongGoal", root, "Three alike make a fighter. Two fighters merge!", 44,
                       kInk, kBottom, {0, -300}, {1000, 110});
    goal.bold = false;
    // The line is about the board: it goes with the board, into the fight (framed between the
    // coin display and where the line was) or straight to a round's end.
    for (Managers::GameState past :
         {Managers::GameState::Fight, Managers::GameState::Victory, Managers::GameState::Defeat})
        goal.gameObject().AddComponent<OnStateChangeDisabler>().stateToDisable = past;
    // Found only because BuildCamera has run before. Without a fight camera the interface is still
    // built, just with no bounds handed over.
    if (auto* framing = scene.FindObjectOfType<FightCamera>()) {
        framing->clearBelow = coins.GetComponent<RectTransform>();
        framing->clearAbove = goal.GetComponent<RectTransform>();
    }

    // The tutorial board teaches with texts of its own; this hint waits for the first normal board.
    if (tutorialBoard) {
        BuildTutorialBoardTexts(scene, root);
    } else {
        RectTransform& hint = Placed(scene, "MahjongTutorHint", root, kCentre, {0, -560}, {940, 200});
        hint.gameObject().AddComponent<UiImage>().color = Color(1, 1, 1, 0.92f);
        // The panel floats over the scene, so it must let taps through to the tiles it speaks of.
        hint.gameObject().GetComponent<UiImage>()->raycastTarget = false;
        Label(scene, "MahjongTutorHintText", hint.transform(),
              "Tap the light tiles on top: they fly to your slots.", 46, kInk);
        // Starts inactive; the tutor below receives its transform.
        hint.gameObject().SetActive(false);
        // Waits while the first-time hint's own instruction shows: one instruction at a time.
        auto& hider = hint.gameObject().AddComponent<UI::HiddenWhile>();
        // Hiding by the group is separate from the active flag, so this pause does not disturb
        // whether the hint is switched on.
        hider.group = &hint.gameObject().AddComponent<CanvasGroup>();
        hider.otherNames = {"MahjongTutorial"};
        // The tutor lives on an object of its own because the hint is inactive and could not run
        // it.
        scene.CreateObject("MahjongTutor").AddComponent<MahjongTutor>().tutor = &hint.transform();
    }

    // One result component serves both screens, so each builder is handed the same one. They come
    // last to lie above the rest of the canvas.
    auto& result = canvasObject.AddComponent<WinLoseMajhong>();
    BuildWinScreen(scene, root, result);
    BuildLoseScreen(scene, root, result);
}

void BuildRound(Scene& scene, bool tutorialBoard) {
    GameObject& creatorObject = scene.CreateObject("SceneCreator");
    auto& creator = creatorObject.AddComponent<Mahjong::Core::SceneCreator>();
    creator.environments = SurroundingTemplates();
    // The tutorial round offers a single board, so no other can be picked; a normal round offers
    // one template for each layout.
    if (tutorialBoard) {
        creator.grides.push_back(TutorialBoardTemplate());
    } else {
        for (const BoardLayout& layout : Layouts())
            creator.grides.push_back(BoardTemplate(layout));
    }
    creator.settings.push_back(LevelAsset());
    // The arrays differ in length and so in type; a span lets one loop walk either. Both arrays
    // are static, so the view stays valid.
    std::span<const float> spawnX =
        tutorialBoard ? std::span<const float>(kTutorialEnemySpawnX) : std::span<const float>(kEnemySpawnX);
    for (float x : spawnX) {
        GameObject& point = scene.CreateObject("EnemySpawnPoint", &creatorObject.transform());
        // The outer points of a normal round land at -2 * 1.3 = -2.6 and 2.6, those of the
        // tutorial at -1.3 and 1.3.
        point.transform().localPosition = {x * 1.3f, 0, kEnemyRowZ};
        creator.enemySpawnPoint.emplace_back(point.transform());
    }
    creator.enemies = EnemyTemplates(tutorialBoard);
}

}  // namespace

// This is a layer index, not a mask: a ray filter needs 1 shifted left by it, as the slot row's
// selector does.
int MahjongTileLayer() {
    return kTileLayer;
}

LevelEnvSOPtr MahjongLevelAsset() {
    LevelEnvSOPtr level = LevelAsset();
    // Runs on each call and again in BuildMahjong, on the same shared asset, so giving models must
    // stay repeatable.
    GiveModels(*level);
    return level;
}

void BuildMahjong(Scene& scene) {
    // Named before any object is built, so a lookup by name works from the start.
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
