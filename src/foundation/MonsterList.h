#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Monster.h"

namespace Pelotrix::DNAMain {

// The saved list of monsters. It keeps the growth and change counting of the generic list
// whose fields the stored stream carries: `_items` is the backing array (its length is the
// capacity, 0 when new, 4 at the first addition, doubled when full, never shrunk), `_size`
// the element count and `_version` a counter bumped by every change. A decoded list keeps
// the stored capacity and counter, so writing it back reproduces the stream.
class MonsterList {
public:
    MonsterList() = default;

    // Rebuilds a stored list; `items` is the whole backing array, spare slots included.
    // Throws std::invalid_argument when size is negative or exceeds the capacity.
    static MonsterList FromFields(std::vector<MonsterPtr> items, int32_t size, int32_t version);

    int32_t Count() const { return _size; }
    int32_t Capacity() const { return static_cast<int32_t>(_items.size()); }
    int32_t Version() const { return _version; }

    void Add(MonsterPtr monster);
    // Removes the first element that is this very monster (identity, not equal fields).
    bool Remove(const MonsterPtr& monster);
    void RemoveAt(int32_t index);  // ArgumentOutOfRangeException("index")
    void Clear();
    int32_t IndexOf(const MonsterPtr& monster) const;
    bool Contains(const MonsterPtr& monster) const { return IndexOf(monster) >= 0; }

    const MonsterPtr& operator[](int32_t index) const;  // ArgumentOutOfRangeException("index")
    void Set(int32_t index, MonsterPtr monster);

    // The backing array as stored: `Capacity()` entries, null past `Count()`.
    const std::vector<MonsterPtr>& Items() const { return _items; }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.begin() + _size; }

private:
    static constexpr int32_t kDefaultCapacity = 4;

    void CheckIndex(int32_t index) const;

    std::vector<MonsterPtr> _items;
    int32_t _size = 0;
    int32_t _version = 0;
};

}  // namespace Pelotrix::DNAMain
