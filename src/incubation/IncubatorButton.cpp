/*
 * Answers a pointer click with one log line and nothing else.
 */
#include "incubation/IncubatorButton.h"

#include "platform/core/Debug.h"

namespace Pelotrix::Incubator {

void IncubatorButton::OnPointerClick(const PointerEventData&) {
    Debug::Log("Hi");
}

}  // namespace Pelotrix::Incubator
