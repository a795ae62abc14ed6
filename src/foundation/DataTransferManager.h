#pragma once

#include <string>

#include "foundation/Egg.h"
#include "foundation/Monster.h"
#include "foundation/PersistentSingleton.h"

namespace Pelotrix::DNAMain {

// Carries one egg from the laboratory to the incubators and one monster from an incubator to
// the nursery across a scene load. Every deposit is also kept in the store until the receiving
// location reports that it stored it, so a game killed on the way loses nothing: the next run
// finds the deposit again. The store also keeps the egg the laboratory's egg screen shows
// before it is sent on (the judged egg), so a killed laboratory reopens that screen.
class DataTransferManager : public Utils::PersistentSingleton<DataTransferManager> {
public:
    static inline const std::string JudgedEggKey = "judgedEgg";
    static inline const std::string JudgedEggUpgradedKey = "judgedEggUpgraded";
    static inline const std::string SentEggKey = "sentEgg";
    static inline const std::string SentMonsterKey = "sentMonster";
    // The nursery's monster list, which a monster kept from the laboratory joins.
    static constexpr const char* kMonsterCollectionKey = "monsterSave";

    static DataTransferManager* instance() { return Instance(); }

    // Replaces any earlier deposit, in memory and in the store. Sending an egg ends its stay on
    // the laboratory's egg screen: the judged egg is dropped once the sent one is stored.
    void SaveEgg(EggPtr egg);
    void SaveMonster(MonsterPtr monster);

    bool HasSavedEgg() const;
    bool HasSavedMonster() const;

    // Take the deposit: returns it and empties the slot (null when nothing is deposited). The
    // stored copy stays until the receiver calls EggStored / MonsterStored.
    EggPtr GetSavedEgg();
    MonsterPtr GetSavedMonster();
    // The deposit, left in place.
    const EggPtr& PeekSavedEgg() const;
    const MonsterPtr& PeekSavedMonster() const;

    // Keeps `monster` in the store as the deposit a later run finds, without handing it over
    // in this one: the incubator's egg screen holds it until hatch deposits it for real.
    void KeepMonster(const MonsterPtr& monster);

    // The receiving location has the deposit in its own keys now: forget the stored copy.
    void EggStored();
    void MonsterStored();

    // The egg the laboratory's egg screen shows, not sent yet (replacing any earlier one), and
    // whether it came from the upgrade.
    void HoldJudgedEgg(EggPtr egg, bool isUpgraded);
    EggPtr JudgedEgg() const;
    bool IsJudgedEggUpgraded() const;

protected:
    void Awake() override;  // the surviving instance reads the stored deposit

private:
    void Load() const;
    void DeliverPendingMonster();

    mutable bool _loaded = false;
    MonsterPtr _keptMonster;  // the monster of the egg screen now open, kept by KeepMonster
    mutable EggPtr _savedEgg;
    mutable MonsterPtr _savedMonster;
};

}  // namespace Pelotrix::DNAMain
