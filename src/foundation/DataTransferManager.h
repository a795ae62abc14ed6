#pragma once

#include "foundation/Egg.h"
#include "foundation/Monster.h"
#include "foundation/PersistentSingleton.h"

namespace Pelotrix::DNAMain {

// Carries one egg from the laboratory to the incubators and one monster from an incubator to
// the nursery across a scene load. Memory only: nothing here is stored.
class DataTransferManager : public Utils::PersistentSingleton<DataTransferManager> {
public:
    static DataTransferManager* instance() { return Instance(); }

    // Replaces any earlier deposit.
    void SaveEgg(EggPtr egg);
    void SaveMonster(MonsterPtr monster);

    bool HasSavedEgg() const { return _savedEgg != nullptr; }
    bool HasSavedMonster() const { return _savedMonster != nullptr; }

    // Take the deposit: returns it and empties the slot (null when nothing is deposited).
    EggPtr GetSavedEgg();
    MonsterPtr GetSavedMonster();

private:
    EggPtr _savedEgg;
    MonsterPtr _savedMonster;
};

}  // namespace Pelotrix::DNAMain
