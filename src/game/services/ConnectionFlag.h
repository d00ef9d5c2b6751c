#pragma once

namespace engine {
class Engine;
}

namespace Reachling {

// Whether the game counts as online: the saved-progress holder's connection flag, or, in a
// scene without the holder (the sandbox, the demos), the reachability verifier's status.
bool IsConnectionVerified(const engine::Engine& engine);

}  // namespace Reachling
