#include "content/Nursery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/Services.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "nursery/MonsterNavMesh.h"
#include "nursery/NurserySeed.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::Content {
namespace {

// The nursery as the game builds it: monsters wander over the meadow, the bridges and the four
// islands, among each other.
class NurserySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        seed = Testing::NextNurserySeed();
        Random::Seed(seed);
        engine = std::make_unique<Engine>();
        engine->RegisterScene(3, [](Scene& scene) {
            AddPersistentServices(scene);
            BuildNursery(scene);
        });
        Debug::TakeLines();
    }
    void TearDown() override { Testing::ReportNurserySeed(seed); }

    // `count` stored monsters of three kinds and every star level.
    static void StoreMonsters(int count) {
        auto list = std::make_shared<DNAMain::MonsterList>();
        const MobType kinds[] = {MobType::Owl, MobType::Cactus, MobType::Worm};
        for (int i = 0; i < count; ++i)
            list->Add(
                std::make_shared<DNAMain::Monster>(kinds[i % 3], DNAType::Atom, static_cast<Stars>(i % 3)));
        Prefs::Get().SetString("monsterSave", Utils::EncodeStored(list));
    }
    void Open() {
        engine->LoadSceneNow(3);
        engine->RunFrame();
    }
    static std::vector<MonsterNavMesh*> Monsters() { return Object::FindObjectsOfType<MonsterNavMesh>(); }

    // Whether `point` of the walkable mesh lies on a bridge: on neither the meadow nor an island
    // (each a ground box whose top is walkable), clear of the edges they share with the bridges.
    static bool OnABridge(Vector3 point) {
        constexpr float margin = 1e-3f;
        for (Transform* ground : Object::FindObjectsOfType<Transform>()) {
            const std::string& name = ground->gameObject().name;
            if (name != "Meadow" && !name.ends_with("IslandTop"))
                continue;
            Vector3 centre = ground->position();
            Vector3 half = ground->localScale * 0.5f;
            if (std::abs(point.x - centre.x) <= half.x + margin &&
                std::abs(point.z - centre.z) <= half.z + margin)
                return false;
        }
        return true;
    }

    uint32_t seed = 0;
    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

// A walk held up for good (here by a monster held under the pointer in the middle of the bridge
// it must cross) ends: the monster gives that target up and heads for another.
TEST_F(NurserySceneTest, AMonsterHeldUpOnABridgeGivesItsTargetUpForAnother) {
    StoreMonsters(2);  // an owl and a cactus: touching each other merges nothing
    Open();
    std::vector<MonsterNavMesh*> monsters = Monsters();
    ASSERT_EQ(monsters.size(), 2u);
    MonsterNavMesh& walker = *monsters[0];
    MonsterNavMesh& held = *monsters[1];
    held.OnPointerDown({});
    held.transform().SetPosition({0, 0, -2.6f});  // the middle of the bridge to the near island

    const Vector3 target{0, 0, -6};  // on the near island, beyond the bridge
    walker.OnPointerDown({});
    NavMeshAgent& agent = *walker.navMeshAgent;
    ASSERT_TRUE(agent.Warp({0, 0, -0.8f}));
    ASSERT_TRUE(agent.SetDestination(target));
    walker.isMoving = true;
    walker.OnPointerUp({});
    ASSERT_EQ(agent.destination(), target);

    // It walks up to the held monster and comes no nearer.
    engine->RunFor(1.5);
    EXPECT_EQ(agent.destination(), target);
    EXPECT_LT(walker.transform().position().z, -1.2f);
    double heldUp = 0;
    while (agent.destination() == target && heldUp < 60) {
        engine->RunFrame();
        heldUp += 1.0 / 60;
    }
    EXPECT_LT(heldUp, walker.giveUpSeconds + 1) << "still heading for the blocked target";
    EXPECT_GT(walker.transform().position().z, -2.6f + 0.5f);  // it never got past
    EXPECT_TRUE(walker.isMoving);                              // set off at once, no rest
}

// The height in screen pixels of everything drawn of `monster`, seen from the main camera.
float ScreenHeight(const MonsterNavMesh& monster) {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return 0;
    float top = 1e9f;
    float bottom = -1e9f;
    for (MeshRenderer* renderer : monster.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh& mesh = Mesh::Get(renderer->mesh);
        Vector3 low = mesh.BoundsMin();
        Vector3 high = mesh.BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                          corner & 4 ? high.z : low.z};
            float y = camera->WorldToScreenPoint(renderer->transform().TransformPoint(local)).y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return bottom - top;
}

// Monsters start apart, each on walkable ground of the meadow or an island, and at the phone
// size every one of them (the smallest kind at one star too) is big enough to take with a finger.
TEST_F(NurserySceneTest, StoredMonstersStartSpreadOverTheIslandsAndBigEnoughToGrab) {
    Screen::SetSize(540, 1170);
    StoreMonsters(9);
    Open();
    std::vector<MonsterNavMesh*> monsters = Monsters();
    ASSERT_EQ(monsters.size(), 9u);
    int onIslands = 0;
    for (size_t i = 0; i < monsters.size(); ++i) {
        Vector3 at = monsters[i]->transform().position();
        SCOPED_TRACE(monsters[i]->gameObject().name);
        std::optional<NavMeshHit> ground = NavMesh::SamplePosition(at, 0.05f, NavMesh::AllAreas);
        EXPECT_TRUE(ground.has_value()) << "off the walkable mesh";
        EXPECT_FALSE(OnABridge(at));
        onIslands += std::max(std::abs(at.x), std::abs(at.z)) > 3.4f ? 1 : 0;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Vector3::Distance(at, monsters[j]->transform().position()), 1.5f)
                << "too near " << monsters[j]->gameObject().name;
        EXPECT_GE(ScreenHeight(*monsters[i]), 60.0f);
    }
    EXPECT_GE(onIslands, 4);  // the islands are used, not the meadow alone
}

// The overview shows all four islands whole at every phone size: none is cut at the screen's
// sides or lies under the navigation bar along its bottom (the lowest seventh of the screen).
TEST_F(NurserySceneTest, TheOverviewFramesEveryIslandWholeAtEveryPhoneSize) {
    for (Vector2 size : {Vector2{540, 1170}, Vector2{720, 1560}, Vector2{1080, 2340}, Vector2{750, 1334}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Open();
        engine->RunFrames(2);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        int islands = 0;
        for (Transform* ground : Object::FindObjectsOfType<Transform>()) {
            if (!ground->gameObject().name.ends_with("IslandTop"))
                continue;
            ++islands;
            Vector3 centre = ground->position();
            Vector3 half = ground->localScale * 0.5f;
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 at{centre.x + (corner & 1 ? half.x : -half.x), centre.y + half.y,
                           centre.z + (corner & 2 ? half.z : -half.z)};
                Vector3 shown = camera->WorldToScreenPoint(at);
                EXPECT_GE(shown.x, 0.0f) << ground->gameObject().name;
                EXPECT_LE(shown.x, size.x) << ground->gameObject().name;
                EXPECT_GE(shown.y, 0.0f) << ground->gameObject().name;
                EXPECT_LE(shown.y, size.y * 6 / 7) << ground->gameObject().name;
            }
        }
        EXPECT_EQ(islands, 4);
    }
}

struct Walk {
    Vector3 to;
    double seconds = 0;
    bool ended = false;
};

// Every monster of a crowded nursery reaches each target it chooses, or gives it up, within a
// minute; none chooses a target on a bridge, where it would rest in the way of every crossing.
// One seed per run: a repeated run (--gtest_repeat) sweeps the seeds.
TEST_F(NurserySceneTest, EveryWalkEndsWithinAMinuteAndNoneEndsOnABridge) {
    constexpr int kMonsters = 12;
    constexpr double kPlaySeconds = 120;
    StoreMonsters(kMonsters);
    Open();
    std::vector<MonsterNavMesh*> monsters = Monsters();
    ASSERT_EQ(monsters.size(), static_cast<size_t>(kMonsters));
    std::vector<bool> moving(monsters.size(), false);
    std::vector<Walk> open(monsters.size());
    std::vector<Walk> walks;
    for (int frame = 0; frame < kPlaySeconds * 60; ++frame) {
        engine->RunFrame();
        for (size_t i = 0; i < monsters.size(); ++i) {
            MonsterNavMesh& monster = *monsters[i];
            if (monster.isMoving && (!moving[i] || monster.navMeshAgent->destination() != open[i].to)) {
                if (moving[i])
                    walks.push_back({open[i].to, open[i].seconds, true});  // given up for another
                open[i] = {monster.navMeshAgent->destination(), 0, false};
            } else if (!monster.isMoving && moving[i]) {
                walks.push_back({open[i].to, open[i].seconds, true});
            }
            open[i].seconds += 1.0 / 60;
            moving[i] = monster.isMoving;
        }
    }
    for (size_t i = 0; i < monsters.size(); ++i) {
        if (moving[i])
            walks.push_back(open[i]);
    }
    ASSERT_GT(walks.size(), static_cast<size_t>(kMonsters * 4));
    double longest = 0;
    for (const Walk& walk : walks) {
        longest = std::max(longest, walk.seconds);
        EXPECT_FALSE(OnABridge(walk.to))
            << "a target on a bridge: (" << walk.to.x << ", " << walk.to.z << ")";
        EXPECT_LT(walk.seconds, 60) << "a walk to (" << walk.to.x << ", " << walk.to.z << ")"
                                    << (walk.ended ? "" : " still under way");
    }
    // The figure a long sweep reports.
    std::printf("nursery seed %u: %zu walks, longest %.1f s\n", seed, walks.size(), longest);
}

}  // namespace
}  // namespace Pelotrix::Content
