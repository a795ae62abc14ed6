#pragma once

#include <functional>
#include <memory>

#include "mahjong/Tile.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

// A tile of the tutorial board: its kind is authored, an optional arrow points at it and an
// optional outline pulses until the tile is taken, then shows the taken outline.
class TileTutorial : public Tile {
public:
    static constexpr float kPulseStep = 0.01f;  // alpha change per frame
    static constexpr float kPulseLow = 0.7f;
    static constexpr float kPulseHigh = 1;

    TileSOPtr tileSO;
    Ref<GameObject> arrowObject;
    // Shared by the tiles that use it: the pulse changes the material itself, so they all
    // show it.
    std::shared_ptr<Material> materialOutline;
    std::shared_ptr<Material> interactedOutline;
    // Puts a material in the outline entry of the tile's renderer.
    std::function<void(const std::shared_ptr<Material>& material)> showOutline;

    GameObject* ArrowObject() const { return arrowObject.Get(); }
    bool IsGrowing() const { return _isGrow; }
    bool IsColorSwaping() const { return _isColorSwaping; }

    // The tile has been taken: the pulse ends with its running half-cycle, and a tile with an
    // outline shows the taken one.
    void OnInteract();

protected:
    // The blockers are found first, as for every tile; then the authored kind is applied.
    void Awake() override;
    void Start() override;

private:
    // One half-cycle: alpha down to 0.7 or up to 1, a step each frame; then the next one.
    Routine ColorSwap();

    bool _isGrow = false;
    bool _isColorSwaping = true;
};

}  // namespace Pelotrix
