#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Accessible.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Reachling {

// Switches the parts of the interface that need the internet between their online and
// offline look.
class NoInternetConnectionManager : public Accessible<NoInternetConnectionManager> {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> withInternetElements;
    std::vector<engine::Ref<engine::Text>> noInternetTexts;

    // Shows the look of the connection as it is when the scene starts; later changes come
    // from the connection check.
    void Start() override;
    // Online: the buttons work, the online elements show and the offline texts hide; offline
    // the other way round. Destroyed entries are skipped.
    void SetConnectionStatus(bool _withInternetConnection);
};

}  // namespace Reachling
