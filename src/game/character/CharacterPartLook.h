#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// One named object of a character beyond the default body: a transform the behaviour moves,
// optionally drawn as a skeleton and sprites, optionally kept on a bone of a skeleton part.
struct CharacterPartLook {
    std::string name;
    // "root", "head", "eyes", "body", "tail" or a part listed earlier.
    std::string parent = "root";
    engine::Vector2 position;
    float rotation = 0;
    engine::Vector2 scale = {1, 1};
    bool active = true;
    // A skeleton file in assets/skeletons; empty for none.
    std::string skeleton;
    std::string animation;
    bool loop = true;
    std::string sortingLayer = "Snake Face";
    int sortingOrder = 0;
    std::vector<SpriteLook> sprites;
    // Keeps the part on `followBone` of the skeleton part `followSkeleton` when both are given.
    std::string followSkeleton;
    std::string followBone;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("parent", parent);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("active", active);
        v("skeleton", skeleton);
        v("animation", animation);
        v("loop", loop);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("sprites", sprites);
        v("followSkeleton", followSkeleton);
        v("followBone", followBone);
    }
};

}  // namespace Reachling::Settings
