#pragma once

#include "game/core/SingletonBehaviour.h"

namespace Reachling {

// A second holder of the connection test; no flow of the game reads it.
class NetworkConnectionChecker : public SingletonBehaviour<NetworkConnectionChecker> {
public:
    // The reachability verifier reports a verified connection.
    bool HasNetworkConnection() const;
};

}  // namespace Reachling
