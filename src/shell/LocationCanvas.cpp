/*
 * Activates the notice once at start, only in the incubator location and only when the registry
 * exists and reports all incubators filled.
 */
#include "shell/LocationCanvas.h"

#include "foundation/DataSaver.h"
#include "platform/core/GameObject.h"

namespace Pelotrix {

void LocationCanvas::Start() {
    if (location != Location::Incubator)
        return;
    DataSaver* registry = DataSaver::Instance();
    if (registry == nullptr || !registry->AllIncubatorsFilled())
        return;
    if (GameObject* notice = locationObject.Get())
        notice->SetActive(true);
}

}  // namespace Pelotrix
