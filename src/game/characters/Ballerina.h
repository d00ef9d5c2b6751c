#pragma once

#include "game/characters/Karateka.h"

namespace Reachling {

// A ballerina: the karateka's ride along the body in a dancer's figure, with nothing of its own.
class Ballerina : public Karateka {};

}  // namespace Reachling
