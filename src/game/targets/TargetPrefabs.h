#pragma once

#include "engine/core/Template.h"

namespace Reachling::Settings {

// The target templates by size; the level set-up uses the medium one for every target.
struct TargetPrefabs {
    engine::TemplateRef small;
    engine::TemplateRef medium;
    engine::TemplateRef wide;

    template <class V>
    void VisitFields(V& v) {
        v("small", small);
        v("medium", medium);
        v("wide", wide);
    }
};

}  // namespace Reachling::Settings
