/*
 * Answers from the saved-progress holder when there is one, even if its flag is false; otherwise
 * asks the verifier, and a missing verifier counts as offline.
 */
#include "game/services/ConnectionFlag.h"

#include "engine/core/Engine.h"
#include "engine/services/ReachabilityVerifier.h"
#include "game/progress/DataManager.h"

namespace Reachling {

bool IsConnectionVerified(const engine::Engine& engine) {
    if (const auto* data = engine.FindObjectOfType<Data::DataManager>()) {
        return data->internetConnection;
    }
    const auto* verifier = engine.FindModule<engine::ReachabilityVerifier>();
    return verifier && verifier->status() == engine::ReachabilityStatus::Verified;
}

}  // namespace Reachling
