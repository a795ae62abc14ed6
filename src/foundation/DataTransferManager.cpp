#include "foundation/DataTransferManager.h"

#include <utility>

#include "platform/core/Debug.h"

namespace Pelotrix::DNAMain {

void DataTransferManager::SaveEgg(EggPtr egg) {
    _savedEgg = std::move(egg);
    if (_savedEgg)
        Debug::Log("Egg saved: " + ToString(_savedEgg->EggType()));
}

void DataTransferManager::SaveMonster(MonsterPtr monster) {
    _savedMonster = std::move(monster);
    if (_savedMonster)
        Debug::Log("Monster saved: " + ToString(_savedMonster->Type()) +
                   " DNA Type: " + ToString(_savedMonster->DnaType()));
}

EggPtr DataTransferManager::GetSavedEgg() {
    return std::exchange(_savedEgg, nullptr);
}

MonsterPtr DataTransferManager::GetSavedMonster() {
    return std::exchange(_savedMonster, nullptr);
}

}  // namespace Pelotrix::DNAMain
