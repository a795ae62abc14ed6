/*
 * Runs a small nursery scene for gtest cases about spawning, dragging and merging monsters. SetUp
 * only seeds the random draws, registers the scene builder and subscribes two counters; the scene
 * itself appears when a test calls Open. Stored monsters and a hand-over are therefore prepared
 * before Open, and the scene pointers are null until then. Afterwards tests act through Separate
 * and DragOnto and read the result from the live monsters, the stored list, the hint or the
 * counters. Monster names have the same form in the scene and in the stored list, so the two can
 * be compared directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "NurserySeed.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "nursery/Island.h"
#include "nursery/IslandsController.h"
#include "nursery/MonsterCollectionSO.h"
#include "nursery/MonsterNavMesh.h"
#include "nursery/NurselingCardController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace Pelotrix::Testing {

// A bare nursery location (build index 3): the surviving services, a flat walkable square with
// ground under it, a camera above, the controller with two islands, the hint and the card
// popup. Monster models are capsules named like the game's ("OwlOne"); the kinds Owl and
// Cactus have models, Worm has none.
class NurseryTest : public ::testing::Test {
public:
    static constexpr int kLocation = 3;
    static inline const Vector3 kSpawn{1, 0, -2};

    // Read each time a model is created, not when the collection is set up, so a change affects
    // only monsters made after it.
    bool withAgents = false;  // models carry a navigation agent

    uint32_t seed = 0;  // of this run's random draws

    void SetUp() override {
        // Seeding comes before the engine exists, so no draw of this run can happen under an
        // earlier seed.
        seed = NextNurserySeed();
        Random::Seed(seed);
        engine = std::make_unique<Engine>();
        // Only registers the builder; each load of the location runs Build again and refreshes the
        // scene pointers.
        engine->RegisterScene(kLocation, [this](Scene& scene) { Build(scene); });
        Debug::TakeLines();
        // These events are static and outlive the fixture, so the ids are kept for TearDown to
        // remove the handlers.
        _available = IslandsController::OnMergeAvailable.Add([this] { ++mergeAvailable; });
        _made = IslandsController::OnMergeMade.Add([this] { ++mergeMade; });
    }
    void TearDown() override {
        ReportNurserySeed(seed);
        // The engine goes first, while the handlers are still attached and this object is alive,
        // so an event raised during shutdown still finds valid counters. The handlers capture this
        // fixture and must be gone before it is destroyed.
        engine.reset();
        IslandsController::OnMergeAvailable.Remove(_available);
        IslandsController::OnMergeMade.Remove(_made);
    }

    // Opens the location and runs its first frame (the Start callbacks).
    void Open() {
        engine->LoadSceneNow(kLocation);
        engine->RunFrame();
    }

    // A hatched monster waiting in the hand-over, as the incubator's egg screen leaves it.
    void HandOver(MobType type, DNAType dna = DNAType::Agility) {
        pendingHandOver = std::make_shared<DNAMain::Monster>(type, dna, Stars::One);
    }

    // Copies each monster into a new list, so later changes to the caller's objects do not reach
    // the store. An empty vector still writes an encoded list, which differs from having no entry
    // at all.
    static void Store(const std::vector<DNAMain::Monster>& monsters) {
        auto list = std::make_shared<DNAMain::MonsterList>();
        for (const DNAMain::Monster& monster : monsters)
            list->Add(std::make_shared<DNAMain::Monster>(monster));
        Prefs::Get().SetString(DNAMain::DataTransferManager::kMonsterCollectionKey,
                               Utils::EncodeStored(list));
    }
    // The list as the nursery stores it; null for none.
    static std::shared_ptr<DNAMain::MonsterList> Stored() {
        std::string text = Prefs::Get().GetString(DNAMain::DataTransferManager::kMonsterCollectionKey, "");
        if (text.empty())
            return nullptr;
        return Utils::DecodeStored<std::shared_ptr<DNAMain::MonsterList>>(
            text, DNAMain::DataTransferManager::kMonsterCollectionKey);
    }
    // Gives names such as "OwlOne", in list order. The result is empty both when nothing is stored
    // and when the stored list is empty; use Stored to tell these apart.
    static std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        if (auto list = Stored()) {
            for (const DNAMain::MonsterPtr& monster : *list)
                names.push_back(ToString(monster->Type()) + ToString(monster->Star()));
        }
        return names;
    }

    std::vector<MonsterNavMesh*> Monsters() const { return Object::FindObjectsOfType<MonsterNavMesh>(); }
    std::vector<std::string> MonsterNames() const {
        std::vector<std::string> names;
        for (MonsterNavMesh* monster : Monsters())
            names.push_back(monster->gameObject().name);
        return names;
    }
    // A monster counts only if its merge state is active and its highlight object exists, so a
    // flag without a visible effect is not counted.
    int Highlighted() const {
        int count = 0;
        for (MonsterNavMesh* monster : Monsters())
            count += monster->IsMergeActive() && monster->particleGO ? 1 : 0;
        return count;
    }
    // False before Open as well, when there is no hint object yet.
    bool HintShown() const { return mergeText != nullptr && mergeText->activeSelf(); }
    // Finds the effects by the name that the poofParticle template gives them; renaming it there
    // would make this return 0.
    int Poofs() const {
        int count = 0;
        for (Transform* object : Object::FindObjectsOfType<Transform>())
            count += object->gameObject().name == "Poof" ? 1 : 0;
        return count;
    }

    // Moves two monsters apart so that they touch nothing, and lets the contacts settle.
    void Separate() {
        // Monsters line up along z 3 at x -4, -2, 0 and so on, two units apart, so it also works
        // for more than two.
        float x = -4;
        for (MonsterNavMesh* monster : Monsters()) {
            monster->transform().SetPosition({x, 0, 3});
            x += 2;
        }
        engine->RunFrame();
    }
    // Presses on `dragged`, puts it where `target` stands and runs the frame whose contact
    // step sees them touch.
    void DragOnto(MonsterNavMesh& dragged, MonsterNavMesh& target) {
        // The press has to come before the move, so that the monster is already held when the
        // contact is seen. There is no release here: a test that needs the drop must send it
        // itself.
        dragged.OnPointerDown({});
        // The offset keeps the two centres apart while the bodies overlap: a target at x -2 puts
        // the dragged monster at x -1.7.
        dragged.transform().SetPosition(target.transform().position() + Vector3{0.3f, 0, 0});
        engine->RunFrame();
    }

    FakeStore store;
    // Held by pointer so that SetUp can create it after seeding and TearDown can destroy it at a
    // chosen moment.
    std::unique_ptr<Engine> engine;
    DNAMain::MonsterPtr pendingHandOver;
    int mergeAvailable = 0;
    int mergeMade = 0;

    // Set by Build and owned by the scene, so these are valid only while that scene is loaded.
    IslandsController* islands = nullptr;
    GameObject* mergeText = nullptr;
    NurselingCardController* popup = nullptr;
    CardObject* cardView = nullptr;
    Animation* popupAnimation = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<MonsterCollectionSO> collection;

private:
    // Returns a function rather than an object: each call creates a new monster of this kind and
    // star level. It captures the fixture, so it must not be called after the fixture is gone.
    Template Model(MobType type, Stars stars) {
        return [this, type, stars](Scene& scene) -> GameObject& {
            // Kind and star level joined, the same form StoredNames produces.
            GameObject& root = scene.CreateObject(ToString(type) + ToString(stars));
            root.AddComponent<Animator>();
            root.AddComponent<Rigidbody>();
            root.AddComponent<SphereCollider>().center = {0, 0.5f, 0};
            auto& monster = root.AddComponent<MonsterNavMesh>();
            monster.particle = [](Scene& s) -> GameObject& { return s.CreateObject("Highlight"); };
            monster.roamRadius = 5;
            if (withAgents)
                monster.navMeshAgent = &root.AddComponent<NavMeshAgent>();
            return root;
        };
    }

    void Build(Scene& scene) {
        scene.CreateObject("DataSaver").AddComponent<DataSaver>();
        auto& transfer =
            scene.CreateObject("DataTransferManager").AddComponent<DNAMain::DataTransferManager>();
        // The pending monster is not cleared here, so a second Open hands it over again unless the
        // test resets it.
        if (pendingHandOver)
            transfer.SaveMonster(pendingHandOver);

        GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = {0, 12, -10};
        // From 12 up and 10 back, this tilts the view about 50 degrees down at the origin.
        cameraObject.transform().LookAt(Vector3{0, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();

        GameObject& ground = scene.CreateObject("Ground");
        // With a box one unit high, a centre at -0.5 puts the top face at y 0, level with the
        // walkable rectangle.
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.transform().localScale = {20, 1, 20};
        ground.AddComponent<BoxCollider>();
        scene.CreateObject("Walkable").AddComponent<NavMeshSurface>().AddRectangle({0, 0, 0}, 16, 16);

        collection = std::make_shared<MonsterCollectionSO>();
        for (MobType type : {MobType::Owl, MobType::Cactus}) {
            MonsterCollection entry;
            entry.Type = type;
            // Templates are added in star order, one to three, for each kind.
            for (Stars stars : {Stars::One, Stars::Two, Stars::Three})
                entry.Mob.push_back(Model(type, stars));
            collection->Collections.push_back(std::move(entry));
        }

        GameObject& controllerObject = scene.CreateObject("IslandsController");
        for (DNAType type : {DNAType::Atom, DNAType::Love})
            scene.CreateObject(ToString(type) + "Island", &controllerObject.transform())
                .AddComponent<Island>()
                .islandDNAType = type;
        GameObject& spawn = scene.CreateObject("SpawnPoint");
        spawn.transform().localPosition = kSpawn;
        GameObject& parent = scene.CreateObject("Monsters");
        mergeText = &scene.CreateObject("MergeText");
        // Hidden from the start, so HintShown turns true only once something activates it.
        mergeText->SetActive(false);

        GameObject& popupObject = scene.CreateObject("CardPopup");
        popupObject.AddComponent<CanvasGroup>();
        popupAnimation = &popupObject.AddComponent<Animation>();
        // Both clips get a length of 1 and nothing else, enough for the popup to have something to
        // play by name.
        for (const char* clip : {"CardAppear", "CardClose"}) {
            AnimationClip made;
            made.name = clip;
            made.length = 1;
            popupAnimation->AddClip(made);
        }
        popup = &popupObject.AddComponent<NurselingCardController>();
        cardView = &MakeCardView(scene, &popupObject.transform());
        // Cactus comes first here but second in the monster collection, so a card picked by
        // position instead of by kind would be the wrong one. Worm has no card either.
        popup->cardSoList = {MakeCardSO(MobType::Cactus, DNAType::Strength), MakeCardSO(MobType::Owl)};

        // Added last, when the islands, spawn point, parent and hint it works with all exist.
        islands = &controllerObject.AddComponent<IslandsController>();
        islands->monsterCollection = collection;
        islands->spawnPosition = &spawn.transform();
        islands->parent = &parent.transform();
        islands->poofParticle = [](Scene& s) -> GameObject& { return s.CreateObject("Poof"); };
        islands->mergeText = mergeText;
    }

    HandlerId _available{};
    HandlerId _made{};
};

}  // namespace Pelotrix::Testing
