#pragma once

namespace Reachling {

// The depth given to background objects on each of the four background layers; it is also
// their share of the camera's horizontal movement.
struct ZPosition {
    float BGLayer1 = 0;
    float BGLayer2 = 5;
    float BGLayer3 = 4;
    float BGLayer4 = 3;

    template <class V>
    void VisitFields(V& v) {
        v("BGLayer1", BGLayer1);
        v("BGLayer2", BGLayer2);
        v("BGLayer3", BGLayer3);
        v("BGLayer4", BGLayer4);
    }
};

}  // namespace Reachling
