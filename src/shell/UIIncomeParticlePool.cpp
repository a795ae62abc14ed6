#include "shell/UIIncomeParticlePool.h"

#include "platform/core/GameObject.h"

namespace Pelotrix {

void UIIncomeParticlePool::Start() {
    pool.emplace(spherePrefab, poolCount, &transform());
    pool->AutoExpand = autoExpand;
}

void UIIncomeParticlePool::SpawnParticle(const std::string& text) {
    if (!pool)
        return;
    pool->GetFreeElement().MoveUp(text);
}

}  // namespace Pelotrix
