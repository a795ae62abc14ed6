/*
 * Looks up the object's renderer once, then copies the shared material's value into it on each
 * late update.
 */
#include "mahjong/SharedMaterialLook.h"

namespace Pelotrix {

void SharedMaterialLook::Awake() {
    _renderer = GetComponent<MeshRenderer>();
}

void SharedMaterialLook::LateUpdate() {
    if (MeshRenderer* renderer = _renderer.Get(); renderer != nullptr && material)
        renderer->material = *material;
}

}  // namespace Pelotrix
