#pragma once

namespace Reachling {

// The depth given to background objects on each of the four background layers; it is also
// their share of the camera's horizontal movement.
struct ZPosition {
    float BGLayer1 = 0;
    float BGLayer2 = 5;
    float BGLayer3 = 4;
    float BGLayer4 = 3;
};

}  // namespace Reachling
