#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of engine layers (GameObject::layer, 0 to 31), one bit per layer.
struct LayerMask {
    uint32_t value = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0}; }
    // Layers outside 0..31 are left out.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers) {
            mask = mask.With(layer);
        }
        return mask;
    }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
    }
    constexpr LayerMask With(int layer) const {
        return layer >= 0 && layer < 32 ? LayerMask{value | (1u << layer)} : *this;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
