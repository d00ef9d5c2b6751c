/*
 * Switches the interface between its online and offline look. Start applies the state already
 * known, and later changes come through SetConnectionStatus from DataManagerConnectivity.
 */
#include "game/services/NoInternetConnectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ConnectionFlag.h"

namespace Reachling {

void NoInternetConnectionManager::Start() {
    SetConnectionStatus(IsConnectionVerified(engine()));
}

void NoInternetConnectionManager::SetConnectionStatus(bool _withInternetConnection) {
    // Listed objects may have been destroyed, so each reference is tested before use.
    for (const auto& button : buttons) {
        if (engine::Button* live = button.Get()) {
            live->SetInteractable(_withInternetConnection);
        }
    }
    for (const auto& element : withInternetElements) {
        if (engine::GameObject* live = element.Get()) {
            live->SetActive(_withInternetConnection);
        }
    }
    for (const auto& text : noInternetTexts) {
        if (engine::Text* live = text.Get()) {
            // Inverted, since these texts show only while offline.
            live->SetEnabled(!_withInternetConnection);
        }
    }
}

}  // namespace Reachling
