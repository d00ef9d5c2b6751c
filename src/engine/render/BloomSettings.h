#pragma once

namespace engine {

// How a camera's bloom looks: what counts as bright, how far its glow spreads and how strongly
// it is added back over the picture.
struct BloomSettings {
    // Brightness (0..1, luma) from which a pixel glows.
    float threshold = 0.85f;
    // How much of the glow is added over the picture.
    float intensity = 1.5f;
    // The glow is worked out on a picture this many times smaller, which is what keeps it cheap
    // and what spreads it.
    int downsample = 4;
    // Blur radius in pixels of the smaller picture.
    int radius = 3;

    template <class V>
    void VisitFields(V& v) {
        v("threshold", threshold);
        v("intensity", intensity);
        v("downsample", downsample);
        v("radius", radius);
    }
};

}  // namespace engine
