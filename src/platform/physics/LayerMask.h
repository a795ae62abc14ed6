#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelotrix {

// Names of the 32 object layers and masks built from them. The table belongs to the process;
// scenes name the layers they use (SetLayerName) before they look masks up.
class LayerMask {
public:
    static constexpr int LayerCount = 32;

    // Bits of the named layers; names that no layer carries add nothing.
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask(std::vector<std::string_view>{std::string_view(names)...});
    }
    static int GetMask(const std::vector<std::string_view>& names);
    // The layer carrying this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // Throws std::out_of_range("layer") outside 0..31. An empty name unnames the layer.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names: "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2),
    // "Water" (4), "UI" (5).
    static void ResetNames();
};

}  // namespace Pelotrix
