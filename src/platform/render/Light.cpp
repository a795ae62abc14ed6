/*
 * Tracks enabled lights in one set, joined and left through the enable callbacks, whose first
 * entry serves as main.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledSet.h"

namespace Pelotrix {

namespace {
Detail::EnabledSet<Light>& Enabled() {
    static Detail::EnabledSet<Light> lights;
    return lights;
}
}  // namespace

Light* Light::main() {
    return Enabled().First();
}

void Light::OnEnable() {
    Enabled().Add(*this);
}

void Light::OnDisable() {
    Enabled().Remove(*this);
}

}  // namespace Pelotrix
