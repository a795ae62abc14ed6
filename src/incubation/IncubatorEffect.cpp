/*
 * Animates a graphic's alpha while its object is active: Play and Stop switch the object on and
 * off, and Update derives the alpha from the time since Play.
 */
#include "incubation/IncubatorEffect.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

namespace Pelotrix::Incubator {

void IncubatorEffect::Awake() {
    if (auto* graphic = GetComponent<Graphic>()) {
        _baseColor = graphic->color;
        _hasBaseColor = true;
    }
}

void IncubatorEffect::Play() {
    _time = 0;
    gameObject().SetActive(true);
}

void IncubatorEffect::Stop() {
    gameObject().SetActive(false);
}

bool IncubatorEffect::IsPlaying() const {
    return gameObject().activeInHierarchy();
}

void IncubatorEffect::Update() {
    _time += Time::deltaTime();
    if (!loop && _time >= duration) {
        Stop();
        return;
    }
    auto* graphic = GetComponent<Graphic>();
    if (graphic == nullptr || !_hasBaseColor)
        return;
    float wave = 0.5f + 0.5f * std::sin(_time * pulsesPerSecond * 2 * std::numbers::pi_v<float>);
    // With the default values a loop swings between 0.35 and 1, while a one-shot fades out: 0.3 of
    // 0.6 seconds gives 0.5.
    float alpha = loop ? minAlpha + (1 - minAlpha) * wave : 1 - _time / duration;
    // Scaling the remembered colour, not the current one, keeps the fade from compounding each
    // frame.
    graphic->color = _baseColor.WithAlpha(_baseColor.a * alpha);
}

}  // namespace Pelotrix::Incubator
