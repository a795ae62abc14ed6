#include "content/Mahjong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/MahjongTileFaces.h"
#include "content/MahjongTutorialBoard.h"
#include "content/Services.h"
#include "content/TileLookMeasures.h"
#include "content/art/MonsterModel.h"
#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "mahjong/GridManager.h"
#include "mahjong/PlayerTile.h"
#include "mahjong/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "round/GameManager.h"
#include "round/SceneCreator.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix::Content {
namespace {

using Managers::GameManager;
using Managers::GameState;
using Managers::UnitManager;
using Units::Unit;

// The board location as a run opens it: the single instances, then the location.
void OpenTheBoard(Engine& engine) {
    engine.RegisterScene(0, [](Scene&) {});
    engine.RegisterScene(4, [](Scene& scene) {
        AddPersistentServices(scene);
        BuildMahjong(scene);
    });
    engine.LoadSceneNow(4);
    engine.RunFrame();
}

class MahjongSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // The tutorial board is behind the player: the location deals a normal board.
        store.SetString(kTutorialBoardKey, Utils::EncodeBoxed(true));
        OpenTheBoard(engine);
        slot = engine.scene().FindObjectOfType<PlayerTile>();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->levelEnvSo);
    }
    void TearDown() override {
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }

    // A mob as a slot spawns it: the kind's model for star level index `star`, at `position`.
    Unit& Mob(MobType kind, int star, Vector3 position = {}) {
        const TileSOPtr& tile = slot->levelEnvSo->MobTile(kind);
        GameObject& mob = Object::Instantiate(tile->MobGameObject(star), position, Quaternion::Identity());
        Unit* unit = mob.GetComponent<Unit>();
        unit->GetStatistic(tile->MobAttackSpeed(), tile->MobHealth(), tile->MobDamage());
        return *unit;
    }
    // Searches the unit's children, because the model is a part beneath the unit rather than the
    // unit itself.
    static Art::MonsterModel* ModelOf(const Unit& unit) {
        return unit.GetComponentInChildren<Art::MonsterModel>();
    }

    Testing::FakeStore store;
    Engine engine;
    PlayerTile* slot = nullptr;
};

TEST_F(MahjongSceneTest, MobsAreTheMonsterModelOfTheirKindAtTheStarLevel) {
    struct Case {
        MobType kind;
        int star;
        Stars stars;
    };
    // Index 2 is the next-evolution model; any other index than 1 and 2 is the first model.
    const std::vector<Case> cases{{MobType::Owl, 0, Stars::One},
                                  {MobType::Wolf, 1, Stars::Two},
                                  {MobType::FireDragon, 2, Stars::Three},
                                  {MobType::Ghost, 5, Stars::One}};
    for (const Case& c : cases) {
        Unit& unit = Mob(c.kind, c.star);
        Art::MonsterModel* model = ModelOf(unit);
        ASSERT_NE(model, nullptr) << ToString(c.kind);
        EXPECT_EQ(model->type, c.kind);
        EXPECT_EQ(model->stars, c.stars) << ToString(c.kind) << " index " << c.star;
        // A mob made from a slot's data belongs to the player until something says otherwise.
        EXPECT_FALSE(unit.IsEnemyUnit());
    }
}

TEST_F(MahjongSceneTest, TheRoundHasThreeEnvironmentsAndThreeEnemyKindsEachAUnitWithABar) {
    auto* creator = engine.scene().FindObjectOfType<Mahjong::Core::SceneCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_GE(creator->environments.size(), 3u);
    EXPECT_GE(creator->grides.size(), 3u);
    ASSERT_GE(creator->enemies.size(), 3u);
    std::vector<std::string> names;
    for (const Template& kind : creator->enemies) {
        // Templates have no components to inspect until they are instantiated, so one enemy of
        // each kind is built.
        GameObject& enemy = Object::Instantiate(kind);
        Unit* unit = enemy.GetComponent<Unit>();
        ASSERT_NE(unit, nullptr) << enemy.name;
        EXPECT_TRUE(unit->hpBarSlider) << enemy.name;
        names.push_back(enemy.name);
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    // Each spawn point accounts for one listed enemy. The copies built above must not be counted,
    // so instantiating an enemy alone does not enlist it.
    EXPECT_EQ(UnitManager::Instance()->enemyUnits.size(), creator->enemySpawnPoint.size());
}

// In the fight every bar shows its front to the camera, enemies (who stand turned round) with
// their red fill, the player's mobs with green.
TEST_F(MahjongSceneTest, EveryBarInTheFightShowsItsFillToTheCamera) {
    Unit& mob = Mob(MobType::Owl, 0, {0, 0, -2});
    UnitManager::Instance()->AddUnitToList(&mob, false);
    engine.RunFrame();  // the mob starts, as a slot's mob has long before the fight
    GameManager::Instance()->ChangeState(GameState::Fight);
    engine.RunFrames(3);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 eye = camera->transform().position();
    std::vector<Unit*> units = engine.scene().FindObjectsOfType<Unit>();
    ASSERT_EQ(units.size(), UnitManager::Instance()->enemyUnits.size() + 1);
    for (Unit* unit : units) {
        SCOPED_TRACE(unit->gameObject().name + (unit->IsEnemyUnit() ? " (enemy)" : " (player)"));
        ASSERT_TRUE(unit->hpBarSlider && unit->hpBarImage);
        Transform& bar = unit->hpBarSlider->transform();
        ASSERT_TRUE(bar.gameObject().activeInHierarchy());
        MeshRenderer* fill = unit->hpBarImage.Get();
        EXPECT_EQ(fill->material.color, unit->IsEnemyUnit() ? Color(1, 0.12f, 0, 1) : Color(0, 1, 0, 1));
        GameObject* back = nullptr;
        for (Transform* child : bar.children())
            if (child->gameObject().name == "HpBarBack")
                back = &child->gameObject();
        ASSERT_NE(back, nullptr);
        EXPECT_LT(Vector3::Distance(fill->transform().position(), eye),
                  Vector3::Distance(back->transform().position(), eye))
            << "the fill is in front of the bar's back";
        EXPECT_GT(Vector3::Dot(bar.forward(), camera->transform().forward()), 0.999f);
    }
}

// The reward meter at the window sizes players have: through a whole swing the needle stays
// on its dial, and wherever it stands on a zone the meter offers that zone's value.
TEST_F(MahjongSceneTest, TheMeterNeedleFollowsItsDialAtEveryWindowSize) {
    const Vector2 before = Screen::size();
    for (Vector2 size : {Vector2{540, 1170}, Vector2{1080, 2340}, Vector2{1080, 1920}, Vector2{720, 1280},
                         Vector2{1440, 3200}, Vector2{1200, 1600}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine.LoadSceneNow(4);
        engine.RunFrame();
        GameObject* screen = nullptr;
        for (GameObject* object : engine.scene().FindByPrefix("WinScreen"))
            if (object->name == "WinScreen")
                screen = object;
        ASSERT_NE(screen, nullptr);
        screen->SetActive(true);
        engine.RunFrame();
        auto* dial = GameObject::Find("Dial")->GetComponent<RectTransform>();
        auto* needle = GameObject::Find("Needle")->GetComponent<RectTransform>();
        auto* offer = GameObject::Find("DynamometrText")->GetComponent<Text>();
        std::vector<std::pair<RectTransform*, std::string>> zones;
        for (GameObject* object : engine.scene().FindByPrefix("Zone"))
            if (object->name == "Zone")
                zones.emplace_back(object->GetComponent<RectTransform>(),
                                   object->GetComponentInChildren<Text>()->text);
        ASSERT_EQ(zones.size(), 5u);
        int onZones = 0;
        for (int frame = 0; frame < 150; ++frame) {
            engine.RunFrame();
            Rect on = dial->ScreenRect();
            Rect pointer = needle->ScreenRect();
            Vector2 tip{pointer.x + pointer.width / 2, pointer.y + pointer.height};
            ASSERT_GE(tip.x, on.x) << "frame " << frame;
            ASSERT_LE(tip.x, on.x + on.width) << "frame " << frame;
            ASSERT_GE(tip.y, on.y) << "frame " << frame;
            ASSERT_LE(tip.y, on.y + on.height) << "frame " << frame;
            for (const auto& [zone, label] : zones) {
                Rect area = zone->ScreenRect();
                if (tip.x > area.x + 1 && tip.x < area.x + area.width - 1) {
                    ++onZones;
                    EXPECT_EQ(offer->text, "get " + label.substr(1) + "x") << "frame " << frame;
                }
            }
        }
        EXPECT_GT(onZones, 100) << "the needle sweeps over the zones";
    }
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

// The fight at the window sizes players have: the mobs (on some of the slot pads, as a board
// leaves them) and the enemies stand in two rows across the arena, each unit facing the other
// side; once the board is gone the camera frames every unit between the coin display and the
// line at the bottom, as close as that allows.
TEST_F(MahjongSceneTest, TheFightIsFramedBetweenTheInterfaceAtEveryWindowSize) {
    Graphics::Attach(engine);  // the frames pose the camera from its rigs
    const Vector2 before = Screen::size();
    for (Vector2 size : {Vector2{540, 1170}, Vector2{720, 1560}, Vector2{1080, 2340}, Vector2{750, 1334}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine.LoadSceneNow(4);
        engine.RunFrame();
        std::vector<PlayerTile*> pads = engine.scene().FindObjectsOfType<PlayerTile>();
        ASSERT_GE(pads.size(), 7u);
        const std::vector<std::pair<size_t, MobType>> mobs{
            {0, MobType::Owl}, {2, MobType::Wolf}, {3, MobType::FireDragon}, {6, MobType::Snake}};
        for (const auto& [pad, kind] : mobs) {
            slot = pads[pad];
            Unit& mob = Mob(kind, 0, pads[pad]->transform().position());
            UnitManager::Instance()->AddUnitToList(&mob, false);
        }
        engine.RunFrame();

        // The rows as the fight begins.
        std::vector<Unit*> units = engine.scene().FindObjectsOfType<Unit>();
        ASSERT_EQ(units.size(), mobs.size() + UnitManager::Instance()->enemyUnits.size());
        auto rowOf = [&](bool enemies) {
            std::vector<Unit*> row;
            for (Unit* unit : units)
                if (unit->IsEnemyUnit() == enemies)
                    row.push_back(unit);
            return row;
        };
        for (bool enemies : {false, true}) {
            std::vector<Unit*> row = rowOf(enemies), other = rowOf(!enemies);
            ASSERT_GE(row.size(), 3u);
            float otherZ = other.front()->transform().position().z;
            for (Unit* unit : row) {
                SCOPED_TRACE(unit->gameObject().name);
                Vector3 at = unit->transform().position();
                EXPECT_NEAR(at.z, row.front()->transform().position().z, 0.05f) << "one row a side";
                EXPECT_GT(std::abs(otherZ - at.z), 6) << "across the arena";
                Vector3 facing = unit->transform().forward();
                EXPECT_GT(facing.z * (otherZ - at.z), 0) << "facing the other side";
                EXPECT_GT(std::abs(facing.z), 0.95f);
            }
        }

        // The view lies between these two (the line at the bottom hides in the fight).
        Rect coins = GameObject::Find("Coins")->GetComponent<RectTransform>()->ScreenRect();
        Rect line = GameObject::Find("MahjongGoal")->GetComponent<RectTransform>()->ScreenRect();
        GameManager::Instance()->ChangeState(GameState::Fight);
        engine.RunFor(GridManager::kRemovalDelay + 0.1);
        EXPECT_EQ(GridManager::Instance()->tiles.size(), 0u) << "the board is gone";
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const float margin = 0.03f * size.x;
        for (double at : {1.5, 3.0}) {
            engine.RunFor(at - (at > 2 ? 1.5 : 0.1));
            SCOPED_TRACE("framed " + std::to_string(at) + " s after the board went");
            float left = size.x, right = 0, top = size.y, bottom = 0;
            for (Unit* unit : engine.scene().FindObjectsOfType<Unit>()) {
                SCOPED_TRACE(unit->gameObject().name);
                Vector3 feet = unit->transform().position();
                for (Vector3 point : {feet, feet + Vector3::Up() * 1.2f}) {
                    Vector3 shown = camera->WorldToScreenPoint(point);
                    EXPECT_GT(shown.z, 0);
                    EXPECT_GE(shown.x, margin);
                    EXPECT_LE(shown.x, size.x - margin);
                    EXPECT_GE(shown.y, coins.YMax() + margin) << "below the coin display";
                    EXPECT_LE(shown.y, line.YMin() - margin) << "above the line at the bottom";
                    left = std::min(left, shown.x), right = std::max(right, shown.x);
                    top = std::min(top, shown.y), bottom = std::max(bottom, shown.y);
                }
            }
            float fill = std::max((right - left) / size.x, (bottom - top) / (line.YMin() - coins.YMax()));
            EXPECT_GT(fill, 0.65f) << "the units fill the view across or from top to bottom";
        }
    }
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

// In the fight a mob's hits play its own hit effect (not one of the model's own effects), and a
// dead mob lies greyed all over, model included, with its bar hidden.
TEST_F(MahjongSceneTest, AMobHitsWithItsHitEffectAndDiesGreyed) {
    for (GameObject* root : engine.scene().RootObjects()) {
        if (root->GetComponent<GridManager>() != nullptr)
            Object::Destroy(root);
    }
    Unit& mob = Mob(MobType::FireDragon, 2, {0, 0, 1});
    UnitManager::Instance()->AddUnitToList(&mob, false);
    engine.RunFrame();  // the mob starts, as a slot's mob has long before the fight
    GameManager::Instance()->ChangeState(GameState::Fight);
    ParticleEffect* hit = nullptr;
    for (Transform* child : mob.transform().children()) {
        if (child->gameObject().name == "Hit")
            hit = child->gameObject().GetComponent<ParticleEffect>();
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->isPlaying());
    for (int frame = 0; frame < 600 && !hit->isPlaying(); ++frame)
        engine.RunFrame();
    EXPECT_TRUE(hit->isPlaying()) << "the mob reached an enemy and hit it";

    mob.GetDamage(mob.hitPoints + 1);
    engine.RunFrame();
    EXPECT_EQ(mob.UnitState, Units::UnitState::Die);
    EXPECT_FALSE(mob.hpBarSlider->gameObject().activeSelf());
    std::vector<MeshRenderer*> parts = ModelOf(mob)->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(parts.empty());
    for (MeshRenderer* part : parts)
        EXPECT_EQ(part->material.color, Unit::kDeadColor) << part->gameObject().name;
}

// A run that opens at the board (a script's first `scene 4`, a restart into the location)
// deals the five kinds the library's slots hold, not the authored selection: the board, the
// slot row and the save registry share one level asset. The tile looks follow the same
// selection in slot order, however the board's and the save registry's starts are ordered;
// looks taken from the authored selection instead would put Bizun and Ghost, or Bizun and
// Rabbit, in one look in the second and fourth cases.
TEST(MahjongSceneStart, ARunThatOpensAtTheBoardDealsTheChosenCards) {
    const std::vector<std::vector<MobType>> selections = {
        {MobType::Wolf, MobType::Snake, MobType::Rabbit, MobType::Ghost, MobType::Fairy},
        {MobType::Bizun, MobType::Wolf, MobType::Snake, MobType::Ghost, MobType::Fairy},
        {MobType::Ghost, MobType::Fairy, MobType::Rabbit, MobType::Snake, MobType::Wolf},
        {MobType::Fairy, MobType::Bizun, MobType::Owl, MobType::Rabbit, MobType::Ghost},
    };
    for (const std::vector<MobType>& chosen : selections) {
        std::string names;
        for (MobType kind : chosen)
            names += ToString(kind) + ' ';
        SCOPED_TRACE(names);
        Debug::TakeLines();
        Testing::FakeStore store;
        store.SetString(kTutorialBoardKey, Utils::EncodeBoxed(true));
        for (size_t i = 0; i < chosen.size(); ++i)
            store.SetString(std::to_string(i) + "_monsterCard", ToString(chosen[i]) + ",One");
        store.SetString("amountOfChosedCards", Utils::EncodeBoxed(static_cast<int32_t>(chosen.size())));

        Engine engine;
        OpenTheBoard(engine);

        GridManager* board = GridManager::Instance();
        ASSERT_NE(board, nullptr);
        std::set<std::string> dealt, wanted;
        for (const Ref<Tile>& tile : board->tiles) {
            if (const Tile* live = tile.Get())
                dealt.insert(ToString(live->MobType));
        }
        for (MobType kind : chosen)
            wanted.insert(ToString(kind));
        // A random board need not deal every kind it may use, but it deals none other.
        ASSERT_FALSE(dealt.empty());
        EXPECT_TRUE(std::includes(wanted.begin(), wanted.end(), dealt.begin(), dealt.end()))
            << ::testing::PrintToString(dealt) << " dealt from " << ::testing::PrintToString(wanted);

        // Each dealt kind wears one face, the look of its slot, and the faces of two kinds
        // differ in background colour (for every eye) and in mark.
        BoardTileLooks slotLooks(chosen);
        std::map<MobType, TextureId> faces;
        for (const Ref<Tile>& handle : board->tiles) {
            const Tile* tile = handle.Get();
            if (tile == nullptr)
                continue;
            const MeshRenderer* face = nullptr;
            for (Transform* child : tile->transform().children())
                if (child->gameObject().name == "Face")
                    face = child->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(face, nullptr);
            auto [known, added] = faces.emplace(tile->MobType, face->material.texture);
            EXPECT_EQ(known->second, face->material.texture) << "one face per kind";
            if (added) {
                EXPECT_EQ(face->material.texture, slotLooks.Face(tile->MobType))
                    << ToString(tile->MobType) << " wears the look of its slot";
            }
        }
        using namespace Testing::TileLookMeasures;
        for (auto i = faces.begin(); i != faces.end(); ++i)
            for (auto j = std::next(i); j != faces.end(); ++j) {
                SCOPED_TRACE(ToString(i->first) + " and " + ToString(j->first));
                const Image& one = TextureRegistry::Default().Resolve(i->second)->image;
                const Image& other = TextureRegistry::Default().Resolve(j->second)->image;
                for (Vision vision : kVisions)
                    EXPECT_GE(DeltaE2000(Seen(Background(one), vision), Seen(Background(other), vision)), 15)
                        << Name(vision);
                EXPECT_GE(MarkDifference(MarkInk(one), MarkInk(other)), 0.25);
            }

        auto* slot = engine.scene().FindObjectOfType<PlayerTile>();
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(DataSaver::Instance(), nullptr);
        EXPECT_EQ(slot->levelEnvSo, DataSaver::Instance()->levelEnvSo) << "one level asset for the run";

        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

// The board's instruction line is about the board: it goes once the round moves past the board,
// whether a fight follows or the round ends at once (a full row of slots loses on the board).
TEST_F(MahjongSceneTest, TheBoardsInstructionGoesWhenTheRoundLeavesTheBoard) {
    for (GameState next : {GameState::Fight, GameState::Victory, GameState::Defeat}) {
        SCOPED_TRACE(static_cast<int>(next));
        TearDown();
        SetUp();
        GameObject* line = GameObject::Find("MahjongGoal");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->activeInHierarchy()) << "shown on the board";
        GameManager::Instance()->ChangeState(next);
        engine.RunFrame();
        EXPECT_FALSE(line->activeInHierarchy());
    }
}

}  // namespace
}  // namespace Pelotrix::Content
