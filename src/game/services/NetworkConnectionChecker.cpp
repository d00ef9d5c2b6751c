/*
 * Compares the verifier's current status with Verified at each call and keeps no result.
 */
#include "game/services/NetworkConnectionChecker.h"

#include "engine/services/ReachabilityVerifier.h"

namespace Reachling {

bool NetworkConnectionChecker::HasNetworkConnection() const {
    return engine().Module<engine::ReachabilityVerifier>().status() ==
           engine::ReachabilityStatus::Verified;
}

}  // namespace Reachling
