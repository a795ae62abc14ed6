#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "nursery/Island.h"
#include "nursery/MonsterCollectionSO.h"
#include "nursery/MonsterNavMesh.h"
#include "nursery/NurselingCardController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// The nursery's monsters: rebuilds them from "monsterSave" when the location opens, places
// the monster that has just hatched, and merges two equal ones into one with one more star.
class IslandsController : public Component {
public:
    static inline Event<> OnMergeAvailable;
    static inline Event<> OnMergeMade;

    // A monster's object is named by its kind and stars: "OwlOne" (the automation contract's
    // names).
    static std::string MonsterName(MobType type, Stars stars) { return ToString(type) + ToString(stars); }

    std::shared_ptr<const MonsterCollectionSO> monsterCollection;
    Ref<Transform> spawnPosition;
    // Where monsters are placed when shown: each at the walkable point nearest the spread point
    // farthest from every monster already shown. With none given, all start at spawnPosition.
    std::vector<Vector3> spreadPoints;
    Ref<Transform> parent;
    Template poofParticle;
    Ref<GameObject> mergeText;

    // Highlights every monster that has an equal partner (below three stars) and shows the
    // hint while a pair exists; with no pair left, every highlight goes.
    void SearchForMerge();
    // `one` is the dragged monster, `two` the one it touched.
    void Merge(MonsterNavMesh& one, MonsterNavMesh& two);

    const DNAMain::MonsterList& Monsters() const { return *_monsters; }
    const std::vector<Ref<MonsterNavMesh>>& MonsterNavMeshes() const { return _monsterNavMeshes; }
    const std::vector<Ref<Island>>& Islands() const { return _islands; }

protected:
    void Awake() override;  // gathers the islands, binds "monsterSave", finds the card popup
    void Start() override;  // places the stored monsters and the hatched one

private:
    MonsterNavMesh* Place(const DNAMain::MonsterPtr& monster, Vector3 position);
    // The next free place for a monster (see spreadPoints).
    Vector3 FreePoint() const;
    void Poof(Vector3 at);
    void SaveMonsters();

    std::vector<Ref<Island>> _islands;
    std::shared_ptr<DNAMain::MonsterList> _monsters = std::make_shared<DNAMain::MonsterList>();
    std::vector<Ref<MonsterNavMesh>> _monsterNavMeshes;
    std::optional<Utils::SavableValue<std::shared_ptr<DNAMain::MonsterList>>> _monsterSave;
    Ref<NurselingCardController> _cardController;
};

}  // namespace Pelotrix
