#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Reachling {

// Keeps every background converted by the level set-up, hidden while another one shows, so
// that a restart or a return to a background converts nothing again: converting triangulates
// every outline of every shape.
class BackgroundCache {
public:
    // An active copy of `source` at the origin with its shapes converted to meshes and its
    // direct children where the template put them; null when the template does not resolve.
    // A copy shown before is taken back as it was converted.
    engine::GameObject* Show(const engine::TemplateRef& source);
    // Hides a background shown by Show(); anything else is destroyed.
    void Hide(engine::GameObject* background);
    // Converts `source` ahead of its first Show() and keeps it hidden, so that Show() converts
    // nothing; a copy converted before is left as it is.
    void Prepare(const engine::TemplateRef& source);

private:
    struct Converted {
        std::string name;
        engine::Ref<engine::GameObject> background;
        // The direct children's local positions right after the conversion: the parallax
        // moves them while the level plays.
        std::vector<engine::Vector3> homes;
    };
    Converted* Find(const std::string& name);
    // A new active copy of `source` with its shapes converted, or null.
    engine::GameObject* Convert(const engine::TemplateRef& source);

    std::vector<Converted> converted_;
};

}  // namespace Reachling
