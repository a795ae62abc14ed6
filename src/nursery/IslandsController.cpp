/*
 * Rebuilds the nursery's monsters from the stored list, adds a hatched one and merges equal pairs.
 * Awake binds the store, Start places the records and the hatched monster, and both Start and
 * Merge end in SearchForMerge, which refreshes highlights and hint. `_monsters` holds the records
 * and `_monsterNavMeshes` the objects shown; a record without a model appears only in the first,
 * so the two may differ in length. An empty `_monsterSave` means the stored list could not be
 * read, and saving then does nothing.
 */
#include "nursery/IslandsController.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"

namespace Pelotrix {

namespace {

// One gives Two and anything else gives Three, so a result never goes past the top level.
Stars NextStar(Stars star) {
    return star == Stars::One ? Stars::Two : Stars::Three;
}

}  // namespace

void IslandsController::Awake() {
    for (Island* island : GetComponentsInChildren<Island>(true))
        _islands.emplace_back(island);
    // An unreadable list stays in the store untouched (the error names the key): the location
    // then shows no stored monster and writes nothing over it.
    try {
        _monsterSave.emplace(DNAMain::DataTransferManager::kMonsterCollectionKey, nullptr, true);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
    _cardController = Object::FindObjectOfType<NurselingCardController>(true);
}

void IslandsController::Start() {
    if (_monsterSave && _monsterSave->Value()) {
        // This shares the pointer, so later additions and removals act on that list object. When
        // nothing is stored, the empty list from the member initialiser stays in use.
        _monsters = _monsterSave->Value();
        for (const DNAMain::MonsterPtr& monster : *_monsters)
            Place(monster, FreePoint());
    }
    // Chosen after the stored monsters are placed, so that their positions count in the search for
    // a free point.
    Vector3 spawn = FreePoint();

    auto* transfer = DNAMain::DataTransferManager::instance();
    if (transfer != nullptr && transfer->HasSavedMonster() && !_monsterSave) {
        // The list it would join cannot be read, so it cannot be stored: it is shown for this
        // visit and stays waiting in the hand-over, unclaimed, until a visit can store it.
        const DNAMain::MonsterPtr& waiting = transfer->PeekSavedMonster();
        Debug::LogWarning("The hatched " + ToString(waiting->Type()) +
                          " waits in the hand-over: \"monsterSave\" cannot be read");
        if (Place(waiting, spawn) != nullptr)
            Poof(spawn);
    } else if (transfer != nullptr && transfer->HasSavedMonster()) {
        DNAMain::MonsterPtr hatched = transfer->GetSavedMonster();
        DataSaver* saver = DataSaver::Instance();
        if (saver != nullptr)
            saver->SaveUnlockedCard(*hatched);
        _monsters->Add(hatched);
        if (Place(hatched, spawn) != nullptr)
            Poof(spawn);
        // The list goes to the store before the hand-over and the saver are told, so neither hears
        // of a monster that has not yet been saved.
        SaveMonsters();
        transfer->MonsterStored();
        if (saver != nullptr)
            saver->MonsterClaimed();
    }
    SearchForMerge();
}

MonsterNavMesh* IslandsController::Place(const DNAMain::MonsterPtr& monster, Vector3 position) {
    // A null record or an unset collection also ends up as a null model and takes the error path
    // below.
    const Template* model = monster && monsterCollection
                                ? monsterCollection->MonsterPrefab(monster->Type(), monster->Star())
                                : nullptr;
    // The record stays in the list (and in the store) even when it has no model to show.
    if (model == nullptr || !*model) {
        Debug::LogError("No monster model for " +
                        (monster ? ToString(monster->Type()) : std::string("null")));
        return nullptr;
    }
    GameObject& object = Object::Instantiate(*model, position, Quaternion::Identity(), parent.Get());
    MonsterNavMesh* navMesh = object.GetComponentInChildren<MonsterNavMesh>(true);
    if (navMesh == nullptr) {
        Debug::LogError("Monster model without MonsterNavMesh: " + object.name);
        return nullptr;
    }
    navMesh->Init(monster);
    _monsterNavMeshes.emplace_back(navMesh);
    return navMesh;
}

Vector3 IslandsController::FreePoint() const {
    Vector3 fallback = spawnPosition ? spawnPosition->position() : Vector3{};
    if (spreadPoints.empty())
        return fallback;
    // Picks the point whose nearest monster is farthest away. With points at x = 0, 5 and 10 and
    // monsters at 0 and 4, the clearances are 0, 1 and 6, so 10 wins.
    const Vector3* best = &spreadPoints.front();
    float bestClearance = -1;
    for (const Vector3& point : spreadPoints) {
        float clearance = std::numeric_limits<float>::max();
        for (const Ref<MonsterNavMesh>& monster : _monsterNavMeshes) {
            if (monster)
                clearance = std::min(clearance, Vector3::Distance(point, monster->transform().position()));
        }
        // The strict comparison keeps the earlier point on a tie; with no monsters shown, every
        // clearance is the maximum and the first point is taken.
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = &point;
        }
    }
    // WalkableArea is an area index, so the shift turns it into a mask bit. If no ground is found
    // nearby, the spread point is used as it is.
    std::optional<NavMeshHit> ground = NavMesh::SamplePosition(*best, 2, 1 << MonsterNavMesh::WalkableArea);
    return ground ? ground->position : *best;
}

void IslandsController::Poof(Vector3 at) {
    if (poofParticle)
        Object::Instantiate(poofParticle, {at.x, 10, at.z}, Quaternion::Identity());
}

void IslandsController::SaveMonsters() {
    if (_monsterSave)
        _monsterSave->SetValue(_monsters);
}

void IslandsController::SearchForMerge() {
    // The loops below dereference every entry unchecked, so references to objects that are gone
    // must be dropped first.
    std::erase_if(_monsterNavMeshes, [](const Ref<MonsterNavMesh>& ref) { return !ref; });
    bool pairFound = false;
    for (const Ref<MonsterNavMesh>& a : _monsterNavMeshes) {
        if (!a->Monster() || a->Monster()->Star() == Stars::Three)
            continue;
        for (const Ref<MonsterNavMesh>& b : _monsterNavMeshes) {
            if (b.Get() == a.Get() || !a->IsEqualTo(*b))
                continue;
            a->SetActiveMergeParticles();
            b->SetActiveMergeParticles();
            // Raised for each monster that finds a partner, not for each pair: two equal monsters
            // raise it twice, once from either side.
            OnMergeAvailable.Raise();
            pairFound = true;
            break;
        }
    }
    if (!pairFound) {
        for (const Ref<MonsterNavMesh>& monster : _monsterNavMeshes)
            monster->DestroyParticle();
    }
    if (GameObject* hint = mergeText.Get())
        hint->SetActive(pairFound);
}

void IslandsController::Merge(MonsterNavMesh& one, MonsterNavMesh& two) {
    // The marks set below make a repeated call for the same pair, or a call involving either
    // monster again, return without a second merge.
    if (one.merged() || two.merged() || !one.Monster() || !two.Monster())
        return;
    one.MarkMerged();
    two.MarkMerged();
    auto merged = std::make_shared<DNAMain::Monster>(one.Monster()->Type(), one.Monster()->DnaType(),
                                                     NextStar(one.Monster()->Star()));
    _monsters->Remove(one.Monster());
    _monsters->Remove(two.Monster());
    // Removed here so that the search at the end cannot pair either of them again.
    std::erase_if(_monsterNavMeshes,
                  [&](const Ref<MonsterNavMesh>& ref) { return ref.Get() == &one || ref.Get() == &two; });
    _monsters->Add(merged);

    if (NurselingCardController* card = _cardController.Get())
        card->FindCard(*merged);
    if (DataSaver* saver = DataSaver::Instance())
        saver->SaveUnlockedCard(*merged);

    // Both positions are read before the objects are destroyed; with x at 2 and 6 the new monster
    // appears at 4.
    Vector3 a = one.transform().position();
    Vector3 b = two.transform().position();
    Object::Destroy(&one.gameObject());
    Object::Destroy(&two.gameObject());
    Vector3 midpoint = (a + b) * 0.5f;
    Place(merged, midpoint);
    Poof(midpoint);
    // Saved only once the list has lost both sources and gained the result, so no half-finished
    // merge is stored from here.
    SaveMonsters();
    OnMergeMade.Raise();
    // The result may itself have a partner, such as another two-star monster of its kind, so the
    // search runs after it has been placed.
    SearchForMerge();
}

}  // namespace Pelotrix
