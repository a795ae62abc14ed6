#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class ParticleEffect;
}

namespace Pelotrix {

// Sets off the victory fireworks one after another when the last enemy has died.
class FireworkVictoryPlay : public Component {
public:
    static constexpr float kInterval = 0.3f;
    static inline Event<> OnVictoryPlayFirework;

    std::vector<Ref<ParticleEffect>> fireworksParticles;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayFireworks();
    Subscription _victory;
};

}  // namespace Pelotrix
