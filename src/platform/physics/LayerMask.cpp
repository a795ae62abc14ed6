/*
 * Looks layer names up in one table of strings and turns the indices found into bit masks. The
 * table is built on first use and shared by every call, so a rename changes later lookups but not
 * masks already computed.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Pelotrix {

namespace {

std::array<std::string, LayerMask::LayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::GetMask(const std::vector<std::string_view>& names) {
    // "Water" and "UI" give bits 4 and 5, 16 + 32 = 48.
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match one, layer
    // 3 in the built-in table.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (names[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount)
        return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        throw std::out_of_range("layer");
    Names()[layer] = std::move(name);
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

}  // namespace Pelotrix
