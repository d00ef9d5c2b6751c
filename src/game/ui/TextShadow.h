#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Reachling::UI {

// A dark copy of a lettering, drawn just behind it, so big words stay readable over a bright
// sky as well as a dark cave. It follows the lettering's text, face and fades every frame;
// the object holds the shadow's own Text, placed a little below and to the right.
class TextShadow : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    // The shadow's alpha as a share of the lettering's.
    float strength = 0.55f;

    void LateUpdate() override;
};

}  // namespace Reachling::UI
