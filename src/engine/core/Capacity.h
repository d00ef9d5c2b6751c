#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Makes room for `count` elements in one step, at least doubling, so a buffer that is filled
// anew each frame grows a few times while it warms up and then never again.
template <class T>
void ReserveGrowing(std::vector<T>& buffer, size_t count) {
    if (buffer.capacity() < count) {
        buffer.reserve(std::max(count, 2 * buffer.capacity()));
    }
}

}  // namespace engine
