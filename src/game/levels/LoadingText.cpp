/*
 * Cycles a text through four timed frames in a routine that Start launches and a shared flag ends.
 */
#include "game/levels/LoadingText.h"

#include "engine/ui/Text.h"

namespace Reachling::UI {

void LoadingText::Start() {
    StartRoutine(Animate());
}

void LoadingText::OnDisable() {
    isLoading = false;
}

engine::Routine LoadingText::Animate() {
    isLoading = true;
    struct Frame {
        const char* text;
        float seconds;
    };
    static constexpr Frame kFrames[] = {
        {"Loading", 0.5f}, {"Loading.", 0.5f}, {"Loading..", 0.5f}, {"Loading...", 1}};
    // The flag is tested only between passes; one pass lasts 0.5 + 0.5 + 0.5 + 1 = 2.5 seconds.
    while (isLoading) {
        for (const Frame& frame : kFrames) {
            if (engine::Text* text = loadingTMP.Get()) {
                text->text = frame.text;
            }
            co_await engine::WaitForSeconds(frame.seconds);
        }
    }
}

}  // namespace Reachling::UI
