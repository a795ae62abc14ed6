/*
 * Edits a backing array whose first `_size` slots are the elements and whose other slots are
 * spare. Methods that take an index check it first, so a bad one throws before anything changes.
 * Each completed edit bumps the version, while a rebuilt list takes its stored counter as it is.
 */
#include "foundation/MonsterList.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/Exceptions.h"

namespace Pelotrix::DNAMain {

MonsterList MonsterList::FromFields(std::vector<MonsterPtr> items, int32_t size, int32_t version) {
    if (size < 0 || static_cast<size_t>(size) > items.size()) {
        throw std::invalid_argument("list size " + std::to_string(size) + " does not fit its capacity " +
                                    std::to_string(items.size()));
    }
    MonsterList list;
    list._items = std::move(items);
    list._size = size;
    list._version = version;
    return list;
}

void MonsterList::Add(MonsterPtr monster) {
    // A full array doubles, so the fifth monster takes the capacity from 4 to 8.
    if (_size == Capacity()) {
        size_t capacity = _items.empty() ? kDefaultCapacity : _items.size() * 2;
        _items.resize(capacity);
    }
    _items[static_cast<size_t>(_size)] = std::move(monster);
    ++_size;
    ++_version;
}

int32_t MonsterList::IndexOf(const MonsterPtr& monster) const {
    for (int32_t i = 0; i < _size; ++i) {
        // Compares pointers, so an equal monster held in another object is not found.
        if (_items[static_cast<size_t>(i)] == monster)
            return i;
    }
    return -1;
}

bool MonsterList::Remove(const MonsterPtr& monster) {
    int32_t index = IndexOf(monster);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

void MonsterList::RemoveAt(int32_t index) {
    CheckIndex(index);
    auto first = _items.begin() + index;
    // Closes the gap in order: removing index 1 of 4 moves slots 2 and 3 to 1 and 2.
    std::move(first + 1, _items.begin() + _size, first);
    --_size;
    // Removing the last element moves nothing, so this line is what releases its monster.
    _items[static_cast<size_t>(_size)] = nullptr;
    ++_version;
}

void MonsterList::Clear() {
    // Slots are emptied rather than erased, which keeps the capacity.
    for (int32_t i = 0; i < _size; ++i)
        _items[static_cast<size_t>(i)] = nullptr;
    _size = 0;
    ++_version;
}

const MonsterPtr& MonsterList::operator[](int32_t index) const {
    CheckIndex(index);
    return _items[static_cast<size_t>(index)];
}

void MonsterList::Set(int32_t index, MonsterPtr monster) {
    CheckIndex(index);
    _items[static_cast<size_t>(index)] = std::move(monster);
    ++_version;
}

void MonsterList::CheckIndex(int32_t index) const {
    if (index < 0 || index >= _size) {
        throw ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
}

}  // namespace Pelotrix::DNAMain
