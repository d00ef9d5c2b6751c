#pragma once

#include "engine/core/Component.h"

namespace Reachling::Ads {

// Starts the Facebook SDK when the connection is first verified, and reports an app
// activation at every later verified check.
class FacebookAds : public engine::Component {
public:
    // Starts the SDK once; while its start is pending a further call does nothing, and once it
    // is initialised each call reports an activation.
    void Init();

private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);
};

}  // namespace Reachling::Ads
