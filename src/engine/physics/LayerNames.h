#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace engine {

// Names for the 32 engine layers, so authored data can name layers instead of numbering them.
// Layer 0 is "Default"; the others have no name until given one.
class LayerNames {
public:
    LayerNames();

    // Names `layer` (0 to 31); returns false and changes nothing for any other layer.
    bool SetName(int layer, std::string name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    const std::string& NameOf(int layer) const;
    // The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; unknown names are left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names_;
};

}  // namespace engine
