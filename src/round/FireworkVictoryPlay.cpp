/*
 * While enabled, answers the victory event with a routine that plays the effects in list order.
 */
#include "round/FireworkVictoryPlay.h"

#include "platform/render/ParticleEffect.h"

namespace Pelotrix {

void FireworkVictoryPlay::OnEnable() {
    _victory.Connect(OnVictoryPlayFirework, [this] { StartRoutine(PlayFireworks()); });
}

void FireworkVictoryPlay::OnDisable() {
    _victory.Reset();
}

Routine FireworkVictoryPlay::PlayFireworks() {
    for (const Ref<ParticleEffect>& firework : fireworksParticles) {
        if (ParticleEffect* effect = firework.Get())
            effect->Play();
        // An empty reference is waited for too, so three entries take about 0.9 seconds whichever
        // are set.
        co_await WaitSeconds(kInterval);
    }
}

}  // namespace Pelotrix
