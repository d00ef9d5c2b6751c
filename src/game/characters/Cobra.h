#pragma once

#include "game/character/Snake.h"

namespace Reachling {

// A cobra rearing out of its basket; its coil is turned only by the travel, and straightened
// again on reset.
class Cobra : public Snake {
public:
    void OnReset() override;
};

}  // namespace Reachling
