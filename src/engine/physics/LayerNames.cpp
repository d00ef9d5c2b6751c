/*
 * Keeps one name per layer in a fixed array and turns names back into layer numbers or masks by
 * searching it.
 */
#include "engine/physics/LayerNames.h"

namespace engine {

LayerNames::LayerNames() {
    names_[0] = "Default";
}

bool LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= static_cast<int>(names_.size())) {
        return false;
    }
    names_[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

const std::string& LayerNames::NameOf(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return layer >= 0 && layer < static_cast<int>(names_.size())
               ? names_[static_cast<size_t>(layer)]
               : kNone;
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) {
        return -1;
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        // If two layers share a name, the lower number wins.
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

LayerMask LayerNames::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) {
        mask = mask.With(NameToLayer(name));
    }
    return mask;
}

}  // namespace engine
