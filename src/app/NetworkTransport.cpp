/*
 * Chooses the transport at compile time; callers must be ready for a null result.
 */
#include "app/NetworkTransport.h"

#if REACHLING_NETWORK
#include "engine/net/CurlHttpTransport.h"
#endif

namespace app {

std::shared_ptr<engine::HttpTransport> MakeNetworkTransport() {
#if REACHLING_NETWORK
    return std::make_shared<engine::CurlHttpTransport>();
#else
    return nullptr;
#endif
}

}  // namespace app
