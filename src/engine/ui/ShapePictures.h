#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Texture;

// White pictures with soft edges for user-interface images, tinted by the image's colour and
// drawn at the size they have on screen (`pixelsPerUnit` screen pixels per canvas unit), so
// they are never shrunk or stretched much. Each picture is made once per key and shared.
class ShapePictures {
public:
    explicit ShapePictures(float pixelsPerUnit) : scale_(pixelsPerUnit) {}

    float pixelsPerUnit() const { return scale_; }

    // A rounded rectangle `size` units large; a radius of half the height makes a pill, of
    // half the size a disc.
    std::shared_ptr<Sprite> Rounded(Vector2 size, float radius);
    // The same rounded rectangle as a small picture for an image of type Sliced: its corners
    // and a pixel of each edge, so every box with this radius shares it whatever its size.
    std::shared_ptr<Sprite> RoundedSliced(Vector2 size, float radius);
    std::shared_ptr<Sprite> Disc(float diameter) {
        return Rounded({diameter, diameter}, diameter / 2);
    }
    // A circle's outline `thickness` units wide.
    std::shared_ptr<Sprite> Ring(float diameter, float thickness);
    // Any shape: `inside(x, y)` in units from the centre (y up) tells whether a point is in
    // it. Edges are smoothed by sampling each pixel 16 times. `key` names the shape for the
    // cache.
    std::shared_ptr<Sprite> Painted(const std::string& key, Vector2 size,
                                    const std::function<bool(float x, float y)>& inside);
    // A top-to-bottom gradient.
    static std::shared_ptr<Texture> Gradient(Color top, Color bottom);

private:
    // The rounded rectangle painted on a `w` x `h` texture, corners `r` pixels round.
    std::shared_ptr<Sprite> PaintRounded(int w, int h, float r);

    float scale_;
    std::map<std::string, std::shared_ptr<Sprite>> cache_;
};

}  // namespace engine
