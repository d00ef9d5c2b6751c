#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class BloomEffect;
class Camera;
class CameraBounds2D;
class CameraRig2D;
}  // namespace engine

namespace Reachling {

class Parallaxing;

// Drives the main camera through the 2D camera rig: the main character as the first target,
// following, the grounded mode, zooming out for a far target.
class CameraController : public engine::Component {
public:
    float iPXCamOrthoSize = 11.5f;
    float offset = 4;
    engine::Ref<engine::CameraRig2D> cameraRig;
    engine::Ref<engine::CameraBounds2D> cameraRigBounds;
    engine::Ref<Parallaxing> parallaxing;
    engine::Ref<engine::BloomEffect> bloom;
    bool stayGrounded = false;
    engine::Ref<engine::Camera> cam;
    float originalCamOrthoSize = 0;

    void Init(engine::Transform* _camTarget, bool _followHorizontally);
    void SetFollowCamera(bool _enabled);
    void SetGroundedState(bool _isGrounded, bool _withOffset);
    void ResetCamera();
    void AdjustCamera(float _amount, float _duration);
    void AdjustCamera(float _amount, float _duration, engine::Transform* _additionalTarget);
    void ResetCameraSize(float _duration);
    void RemoveCamTargets();
    void BossFocus();
    void BossFocusComplete();
    void AddCamTarget(engine::Transform* _camTarget, float _xOffset);
    void ChangeCameraTarget(engine::Transform* _newCamTarget);
    void EnableBloom(bool _enabled);
    // Puts the camera on its targets at once (y = 0 in the grounded mode), keeping any size
    // change under way: a new level starts framed instead of sweeping in from the old one.
    void CenterOnTargets();

    void Awake() override;
    // Bloom starts off.
    void Start() override;
    void Update() override;

private:
    bool groundedBeforeBossFocus_ = true;
};

}  // namespace Reachling
