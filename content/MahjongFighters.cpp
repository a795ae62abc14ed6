/*
 * Builds the fighters of a round as templates, functions that create a whole object tree once they
 * are given a scene. Mobs and enemies share one skeleton, BuildFighter, and differ in the body
 * builder handed to it: a monster model for mobs, a horned capsule for enemies. That builder runs
 * midway, because it needs the unit and animator already at hand, and the height it returns
 * decides where the crown and the health bar go. GiveModels then stores the mob templates on the
 * level's tiles.
 */
#include "content/MahjongParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/art/MonsterDesign.h"
#include "content/art/MonsterModel.h"
#include "foundation/EnumTraits.h"
#include "mahjong/CameraFacer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Slider.h"
#include "round/EnemyKind.h"
#include "round/FighterPose.h"
#include "round/Unit.h"

namespace Pelotrix::Content::MahjongParts {

namespace {

// Idle and Walk follow the IsMoving flag in both directions, while the IsAttack and IsDie entries
// leave the source state empty, so they are not tied to one. No transition listed here starts from
// Die. The clip names double as state names: a renamed clip needs its transitions, and for Idle
// the default state, renamed too.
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
    // Reach and footprint grow with the fighter: at size 1.05 the stopping distance is about 1.0
    // and the radius about 0.34.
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
        // A quarter turn a step (1.5708 is half of pi), so the points stand at 0, 90, 180 and 270
        // degrees. Their offsets are in the crown's scaled space: 0.4 outwards becomes 0.4 * 0.42
        // = 0.168 under the root.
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
    // The fill reaches forward to -0.03 - 0.02 = -0.05 and the back plate only to -0.02, so the
    // two front faces share no plane and cannot flicker.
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
            // Centres the row of horns on the head: three give x = -0.28, 0 and 0.28, two give
            // -0.14 and 0.14, and a single one stands at 0.
            float x = (static_cast<float>(i) - (look.spikes - 1) / 2.0f) * 0.28f;
            Shape(scene, "Horn", &b, MeshKind::Cone, {x, 1.0f, -0.05f}, {0.16f, 0.38f, 0.16f},
                  Color::FromRgb(0x2B2D42));
        }
        // The capsule itself spans 0 to s; the added 0.3 * s keeps the crown and the bar clear of
        // the horns. At s = 1 the crown sits at 1.4 and the bar at 1.6.
        return 1.3f * s;
    };
}

// The mobs' body: the monster model of the kind at the star level, scaled to stand on a slot pad.
BodyBuilder MonsterBody(MobType kind, Stars stars, float size) {
    return [kind, stars, size](Scene& scene, GameObject& root, Animator& animator) {
        Vector3 low, high;
        Art::DesignBounds(Art::DesignMonster(kind, stars), low, high);
        float designScale = Art::DesignMonster(kind, stars).scale;
        // The longest side decides the fit, so wide monsters stay on their pad as well as tall
        // ones. Bounds of 2 x 3 x 1 at design scale 0.5 give an extent of 1.5, and size 0.95 then
        // gives a fit of about 0.63. An extent of zero falls back to 1 instead of dividing by it.
        float extent = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) * designScale;
        float fit = extent > 0 ? size / extent : 1;
        GameObject& model = Art::BuildMonsterModel(scene, kind, stars, &root.transform());
        model.transform().localScale = Vector3::One() * fit;
        // Lifts the model by whatever reaches below its origin, so that its lowest point rests at
        // the root's height.
        model.transform().localPosition = {0, -low.y * designScale * fit, 0};
        auto& pose = root.AddComponent<Units::MonsterPose>();
        pose.animator = &animator;
        pose.model = &model.transform();
        pose.clips = model.GetComponent<Art::MonsterModel>()->body;
        // Finds the unit only because BuildFighter adds it before calling this builder.
        pose.unit = root.GetComponent<Units::Unit>();
        return (high.y - low.y) * designScale * fit;
    };
}

Template EnemyTemplate(const Units::EnemyKind& kind) {
    // The kind is captured by copy, so the template can run long after the catalogue entry it was
    // made from has changed or gone.
    return [kind](Scene& scene) -> GameObject& {
        MobLook look;
        look.body = kind.body;
        look.eyes = Color::FromRgb(0xFF2E2E);
        look.spikes = kind.horns;
        GameObject& root = BuildFighter(scene, "Enemy_" + kind.name, kind.size, CapsuleBody(look, kind.size));
        auto* unit = root.GetComponent<Units::Unit>();
        unit->hitPoints = kind.hitPoints;
        unit->mobDamage = kind.damage;
        unit->attackSpeed = kind.attackSpeed;
        return root;
    };
}

}  // namespace

Template MobTemplate(MobType kind, int starIndex) {
    return [kind, starIndex](Scene& scene) -> GameObject& {
        // The three star levels come out at 0.85, 0.95 and 1.05. The index is also cast straight
        // to Stars, so it has to be a value of that enum.
        float size = 0.85f + 0.1f * static_cast<float>(starIndex);
        return BuildFighter(scene, "Mob_" + ToString(kind), size,
                            MonsterBody(kind, static_cast<Stars>(starIndex), size));
    };
}

std::vector<Template> EnemyTemplates(bool tutorialBoard) {
    std::vector<Template> enemies;
    const Units::EnemyKinds& kinds = GameAssets::Current().enemies;
    for (const Units::EnemyKind& kind : tutorialBoard ? kinds.tutorial : kinds.normal)
        enemies.push_back(EnemyTemplate(kind));
    return enemies;
}

// The mob models of every catalogue kind: tiles are dealt from the selection, so any kind may
// need one. Templates are shared; a kind already given models keeps them.
void GiveModels(LevelEnvSO& level) {
    for (const TileSOPtr& tile : level.mobTiles) {
        // The first model stands for all three, which are set together below; empty entries in the
        // list are passed over.
        if (!tile || tile->mobGameObject)
            continue;
        tile->mobGameObject = MobTemplate(tile->MobType(), 0);
        tile->mobGameobject_02 = MobTemplate(tile->MobType(), 1);
        tile->mobNextEvolutionGameObject = MobTemplate(tile->MobType(), 2);
    }
}

}  // namespace Pelotrix::Content::MahjongParts
