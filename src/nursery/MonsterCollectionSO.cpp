/*
 * Looks up monster models by kind and star level. Both public lookups reject a star outside One to
 * Three before using it as an index, then go through Find and ModelAt. The returned pointers lead
 * into the `Mob` vectors and hold only while those vectors are unchanged.
 */
#include "nursery/MonsterCollectionSO.h"

#include <stdexcept>
#include <string>

#include "foundation/Exceptions.h"

namespace Pelotrix {

namespace {
const Template* ModelAt(const MonsterCollection& entry, size_t index) {
    // An entry may list fewer models than there are star levels; this reports it by kind and index
    // instead of reading past the end.
    if (index >= entry.Mob.size())
        throw std::out_of_range("Index was outside the bounds of the array: model " + std::to_string(index) +
                                " of " + ToString(entry.Type));
    return &entry.Mob[index];
}
}  // namespace

const MonsterCollection* MonsterCollectionSO::Find(MobType type) const {
    for (const MonsterCollection& entry : Collections) {
        if (entry.Type == type)
            return &entry;
    }
    return nullptr;
}

const Template* MonsterCollectionSO::MonsterPrefab(MobType type, Stars star) const {
    if (star != Stars::One && star != Stars::Two && star != Stars::Three)
        throw ArgumentOutOfRangeException("star");
    const MonsterCollection* entry = Find(type);
    if (entry == nullptr)
        return nullptr;
    return ModelAt(*entry, static_cast<size_t>(star));
}

const Template* MonsterCollectionSO::GetNextEvoMonster(MobType type, Stars star) const {
    if (star != Stars::One && star != Stars::Two && star != Stars::Three)
        throw ArgumentOutOfRangeException("star");
    const MonsterCollection* entry = Find(type);
    // Three has no next level, so it leaves before the index is raised. One has index 0 and
    // therefore gives model 1, the two-star one.
    if (entry == nullptr || star == Stars::Three)
        return nullptr;
    return ModelAt(*entry, static_cast<size_t>(star) + 1);
}

}  // namespace Pelotrix
