#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Reachling {

class TargetSections;

// Carries a moving target back and forth between where the level placed it and its
// destination while it is the target the character stands ready to throw at. From the
// release until the body stands ready again it holds still, so a throw is judged against
// where the target was when the player let go; once the character has moved on it stays put.
class MovingTargetMotion : public engine::Component {
public:
    // Set by the level set-up once the target stands at its playing height.
    void Begin();

    // Whether the current leg runs towards the destination (else back home).
    bool outbound() const { return outbound_; }
    engine::Vector2 home() const { return homePosition_; }

    void Update() override;

private:
    bool ShouldMove() const;
    void StartLeg();
    void Hold();

    engine::Ref<TargetSections> sections_;
    engine::Ref<engine::Transform> home_;
    engine::Vector2 homePosition_;
    bool started_ = false;
    bool outbound_ = true;
    bool running_ = false;
};

}  // namespace Reachling
