/*
 * Calls the frame function back to back until it returns false or a quit request is seen before
 * the next frame.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/core/Engine.h"

namespace engine {

bool HeadlessBackend::Open(std::string& /*error*/) {
    return true;
}

RunEnd HeadlessBackend::Run(Engine& engine, const FrameFunction& frame) {
    while (!engine.quitRequested()) {
        if (!frame(kStep)) {
            return RunEnd::Finished;
        }
    }
    return RunEnd::QuitRequested;
}

}  // namespace engine
