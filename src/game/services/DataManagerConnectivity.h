#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/ReachabilityVerifier.h"

namespace engine {
class Component;
}

namespace Reachling {

namespace Ads {
class FacebookAds;
}

// The saved-progress holder's connectivity part: it keeps the holder's `internetConnection`
// flag following the reachability verifier, starts the online services at a verified status
// and switches the interface's online look. The holder owns one, starts its routine at
// creation, installs the hooks when it starts, removes them when destroyed, and checks again
// whenever the application regains focus.
class DataManagerConnectivity {
public:
    // `owner` names the log lines' object; `internetConnection` is the holder's flag.
    DataManagerConnectivity(engine::Component& owner, bool& internetConnection);
    ~DataManagerConnectivity();
    DataManagerConnectivity(const DataManagerConnectivity&) = delete;
    DataManagerConnectivity& operator=(const DataManagerConnectivity&) = delete;

    engine::Ref<Ads::FacebookAds> fbAds;
    // Starts the advertising SDK; set when the ad manager exists.
    std::function<void()> initAds;

    // Up to five checks 0.2 s apart, the first at once; ends as soon as the flag is true.
    engine::Routine InitializeInternetConnectionChecker();
    void InstallHooks();
    void RemoveHooks();

    void CheckInternetConnection();
    void OnNetStatusChanged(engine::ReachabilityStatus _status);
    void ShowNetStatus();

    // Whether the probe's answer holds the expected text. Missing expected text never
    // verifies. Logs the result, the expected text, the answer's length and a short excerpt of
    // it with anything but printable ASCII replaced: never the whole page.
    static bool VerifyNetCheckData(const engine::HttpResponse& www,
                                   const std::string& customMethodExpectedData);
    // At most this many characters of a probe's answer reach the log.
    static constexpr size_t kExcerptLength = 60;

    int checks() const { return checks_; }

private:
    engine::ReachabilityVerifier& verifier() const;

    engine::Component& owner_;
    bool& internetConnection_;
    bool hooked_ = false;
    int checks_ = 0;
};

}  // namespace Reachling
