#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class CameraRig2D;

// Steps every active camera rig after the late updates, so the camera sees where everything
// ended up this frame. Rigs register themselves; reach it with engine.Module<CameraRigModule>().
class CameraRigModule final : public EngineModule {
public:
    FrameStage stage() const override { return FrameStage::AfterLateUpdate; }
    void RunFrame(Engine& engine) override;

    void Register(CameraRig2D& rig);
    void Unregister(CameraRig2D& rig);

private:
    std::vector<Ref<CameraRig2D>> rigs_;
};

}  // namespace engine
