#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

class TargetSections;

// Keeps the targets the level set-ups have built, so that a restart or the next level hands the
// same objects out again instead of building every zone, glow, sparkle and particle system of
// every target anew. A target handed out again is put back the way its template built it.
class TargetPool {
public:
    // A target of `source` with its root at the world point `at` under `parent`, in the resting
    // look of a new one: no hits, no variant (moving, special, boss), no tweens or timed calls
    // of an earlier attempt. Null when the template does not resolve or builds no target.
    TargetSections* Take(const engine::TemplateRef& source, engine::Vector3 at,
                         engine::Transform* parent);
    // Takes back every target handed out: ends its attempt's tweens and timed calls and
    // switches it off out of its level, so that destroying the level keeps it. A target made
    // moving is left to go with its level: it has gained a guide line and a base.
    void Park();

private:
    struct Pose {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
        bool active = true;
    };
    struct StartAnimation {
        engine::Ref<engine::SkeletonAnimation> skeleton;
        std::string name;
        bool loop = true;
        float timeScale = 1;
        engine::Color color;
    };
    struct Kept {
        std::string source;
        engine::Ref<TargetSections> target;
        // Zone colours and patterns depend on it.
        bool colorBlind = false;
        bool handedOut = true;
        // Every object of the target as built, root first.
        std::vector<Pose> poses;
        std::vector<StartAnimation> animations;
    };
    static void Note(Kept& kept);
    static void Refresh(Kept& kept, engine::Vector3 at, engine::Transform* parent);

    std::vector<Kept> kept_;
};

}  // namespace Reachling
