#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

// How a rewarded advertisement ended, as the provider reports it.
enum class AdResult { Failed, Skipped, Finished };
const char* AdResultName(AdResult result);

using AdCallback = std::function<void(AdResult)>;

// Where rewarded advertisements come from. AdService owns one and calls it only on the main
// thread; a provider reports every shown advertisement's end through its callback exactly
// once, from its Update, never from inside Show.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void Initialize(Engine& engine, const std::string& gameId, bool testMode) = 0;
    // Whether `placement` could be shown now.
    virtual bool IsReady(const std::string& placement) const = 0;
    // Starts showing `placement`; called only while it is ready and nothing else shows.
    virtual void Show(Engine& engine, const std::string& placement, AdCallback callback) = 0;
    virtual bool IsShowing() const = 0;
    // Once a frame, after the game's updates.
    virtual void Update(Engine& engine) = 0;
};

}  // namespace engine
