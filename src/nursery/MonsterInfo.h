#pragma once

#include "foundation/Monster.h"
#include "platform/core/Component.h"

namespace Pelotrix {

// Holds the record of the monster whose model carries it.
class MonsterInfo : public Component {
public:
    void Init(DNAMain::MonsterPtr monster) { _monster = std::move(monster); }
    const DNAMain::MonsterPtr& Monster() const { return _monster; }

private:
    DNAMain::MonsterPtr _monster;
};

}  // namespace Pelotrix
