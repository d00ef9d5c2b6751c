#pragma once

#include <memory>

#include "engine/services/HttpTransport.h"

namespace app {

// The build's HTTP transport: libcurl where the build has networking, null where it has none
// (the web build), which the services read as "no network": the probe reports verified and
// nothing is uploaded.
std::shared_ptr<engine::HttpTransport> MakeNetworkTransport();

}  // namespace app
