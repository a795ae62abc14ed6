#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"

namespace Pelotrix::App {

// A fixed scene that exercises every kind of render item: lit and unlit shapes, a textured card,
// 3D text, particles, UI quads (plain, textured, rotated, clipped) and text runs. The window
// test and the render benchmark draw it.
class RenderDemoScene {
public:
    RenderDemoScene();

    // Advances the animated parts (particles) by dt seconds.
    void Step(float dt);
    void Fill(RenderList& list, Vector2 screenSize) const;

    static constexpr int kShapeCount = 12;
    static constexpr int kUiQuadCount = 20;

private:
    TextureId _cardTexture;
    TextureId _eggTexture;
    TextureId _iconTexture;
    ParticleSystem _fireworks;
    ParticleSystem _glow;
};

}  // namespace Pelotrix::App
