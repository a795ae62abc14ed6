#pragma once

#include <memory>

namespace Pelotrix {
class MonsterCollectionSO;
class Scene;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The nursery (build index 3): four islands, one per DNA kind, joined to a central meadow by
// bridges; the owned monsters wander over them and merge when dragged onto their twin.
void BuildNursery(Scene& scene);

// The nursery's model catalogue: one entry per monster kind with its one-, two- and three-star
// models, built once per run.
std::shared_ptr<const MonsterCollectionSO> NurseryMonsterCollection();

}  // namespace Pelotrix::Content
