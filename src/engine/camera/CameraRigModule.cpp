#include "engine/camera/CameraRigModule.h"

#include <algorithm>

#include "engine/camera/CameraRig2D.h"

namespace engine {

void CameraRigModule::RunFrame(Engine& engine) {
    const Time& time = engine.time();
    // Index loop: a rig disabled during another one's step leaves the list at once.
    for (size_t i = 0; i < rigs_.size(); ++i) {
        if (CameraRig2D* rig = rigs_[i].Get()) {
            rig->Step(rig->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
}

void CameraRigModule::Register(CameraRig2D& rig) {
    if (std::find(rigs_.begin(), rigs_.end(), Ref<CameraRig2D>(&rig)) == rigs_.end()) {
        rigs_.emplace_back(&rig);
    }
}

void CameraRigModule::Unregister(CameraRig2D& rig) {
    std::erase(rigs_, Ref<CameraRig2D>(&rig));
}

}  // namespace engine
