/*
 * Extends the tile with an authored kind and an outline whose alpha swings between two bounds.
 * Start launches the pulse, and OnInteract only clears a flag that the routine reads between
 * half-cycles.
 */
#include "mahjong/TileTutorial.h"

#include "platform/core/GameObject.h"

namespace Pelotrix {

void TileTutorial::Awake() {
    Tile::Awake();
    // Throws ArgumentNullException when no kind was authored.
    SetTileType(tileSO);
}

void TileTutorial::Start() {
    if (!materialOutline)
        return;
    // Full alpha matches the initial falling direction: 1 down to 0.7 in steps of 0.01 takes about
    // 30 frames.
    materialOutline->color.a = 1;
    StartRoutine(ColorSwap());
}

Routine TileTutorial::ColorSwap() {
    for (;;) {
        Color color = materialOutline->color;
        if (!_isColorSwaping)
            co_return;
        if (!_isGrow) {
            while (color.a > kPulseLow) {
                color.a -= kPulseStep;
                materialOutline->color = color;
                co_await NextFrame();
            }
            // No frame is awaited at the turn, so the next half-cycle begins at once unless the
            // flag was cleared.
            _isGrow = true;
        } else {
            while (color.a < kPulseHigh) {
                color.a += kPulseStep;
                materialOutline->color = color;
                co_await NextFrame();
            }
            _isGrow = false;
        }
    }
}

void TileTutorial::OnInteract() {
    _isColorSwaping = false;
    if (materialOutline && showOutline)
        showOutline(interactedOutline);
}

}  // namespace Pelotrix
