/*
 * Switches one island camera per call and remembers the type last passed in, which the Z key then
 * uses to switch that camera off. Switching one on leaves the other three as they are.
 */
#include "shell/CameraManagment.h"

#include "foundation/Exceptions.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Pelotrix {

void CameraManagment::SetCameraActive(DNAType islandType, bool isActive) {
    Ref<GameObject>* camera = nullptr;
    switch (islandType) {
        case DNAType::Atom:
            camera = &atomIslandCamera;
            break;
        case DNAType::Agility:
            camera = &agilityIslandCamera;
            break;
        case DNAType::Strength:
            camera = &strengthIslandCamera;
            break;
        case DNAType::Love:
            camera = &loveIslandCamera;
            break;
        default:
            throw ArgumentOutOfRangeException("islandType");
    }
    // Set after the switch statement, so an unknown type throws before it can change the
    // remembered island. It is recorded when switching off too, and even if no camera object is
    // assigned.
    _activeIslandType = islandType;
    if (GameObject* object = camera->Get())
        object->SetActive(isActive);
}

void CameraManagment::Update() {
    if (Input::GetKeyDown(KeyCode::A))
        SetCameraActive(DNAType::Atom, true);
    if (Input::GetKeyDown(KeyCode::S))
        SetCameraActive(DNAType::Love, true);
    if (Input::GetKeyDown(KeyCode::D))
        SetCameraActive(DNAType::Agility, true);
    if (Input::GetKeyDown(KeyCode::F))
        SetCameraActive(DNAType::Strength, true);
    if (Input::GetKeyDown(KeyCode::Z))
        SetCameraActive(_activeIslandType, false);
}

}  // namespace Pelotrix
