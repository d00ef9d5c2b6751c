#pragma once

#include "game/core/Accessible.h"

namespace Reachling {

// Which group of an experiment this player is in. No behaviour reads it yet.
class ABTest : public Accessible<ABTest> {
public:
    bool isGroupA = false;
};

}  // namespace Reachling
