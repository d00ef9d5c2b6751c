#pragma once

#include "engine/core/Math.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace Reachling {

// An accordion whose bellows are the body; it folds down onto its side when let go.
class Accordion : public Snake {
public:
    engine::Vector2 originalBodyLocPos;

    void OnCreated() override;
    void OnReset() override;
    void OnDrop() override;
    void Start() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
