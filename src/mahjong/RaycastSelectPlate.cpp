/*
 * Turns a mouse press into a tile choice. Update checks the round state and the button before
 * casting a ray, then filters the hit by layer, Tile component and IsOpened before passing the
 * tile to the manager found in Awake.
 */
#include "mahjong/RaycastSelectPlate.h"

#include "mahjong/PlayerTileManager.h"
#include "mahjong/Tile.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "round/GameManager.h"

namespace Pelotrix {

void RaycastSelectPlate::Awake() {
    _playerTileManager = GetComponent<PlayerTileManager>();
}

std::optional<RaycastHit> RaycastSelectPlate::CastRay() const {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return std::nullopt;
    Vector2 pointer = Input::mousePosition();
    Vector3 nearPoint = camera->ScreenToWorldPoint(pointer, camera->nearClipPlane);
    Vector3 farPoint = camera->ScreenToWorldPoint(pointer, camera->farClipPlane);
    // The direction spans near to far clip plane and is not normalised here.
    return Physics::Raycast(Ray(nearPoint, farPoint - nearPoint));
}

void RaycastSelectPlate::Update() {
    if (Managers::GameManager::CurrentState() != Managers::GameState::Game || !Input::GetMouseButtonDown(0))
        return;
    std::optional<RaycastHit> hit = CastRay();
    if (!hit)
        return;
    GameObject* object = hit->gameObject();
    // Each layer is one bit of the mask: layer 3 passes only if whatIsInteractable contains 1 << 3
    // = 8.
    if (object == nullptr || (whatIsInteractable & (1 << object->layer)) == 0)
        return;
    Tile* tile = object->GetComponent<Tile>();
    PlayerTileManager* manager = _playerTileManager.Get();
    if (tile != nullptr && tile->IsOpened && manager != nullptr)
        manager->InteractWithPlate(*tile);
}

}  // namespace Pelotrix
