/*
 * Steers a 2D camera rig by editing its first target's influence and offset, its follow flags and
 * its size, and leaves the tracking itself to the rig. Awake fills in the components and records
 * the base orthographic size that later zooms are measured from, so it has to run before them.
 * Init frames a level from the start, and the other calls adjust that framing. They share the
 * grounded flag: while it is set, Update holds the camera at y = 0 and the methods keep vertical
 * following off.
 */
#include "game/levels/CameraController.h"

#include "engine/camera/CameraBounds2D.h"
#include "engine/camera/CameraRig2D.h"
#include "engine/camera/CameraTarget2D.h"
#include "engine/core/Engine.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/levels/Boss.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Parallaxing.h"

namespace Reachling {

using engine::CameraTarget2D;
using engine::Vector2;

namespace {

// The main character's record: always the first of the rig's targets.
CameraTarget2D* FirstTarget(engine::CameraRig2D& rig) {
    return rig.targetCount() > 0 ? &rig.target(0) : nullptr;
}

// The boss's own rig target, while it has one; the introduction frames the creature above it.
CameraTarget2D* BossTarget(engine::CameraRig2D& rig) {
    // Null without a level manager, without a current boss, or when the rig has no target for that
    // boss; callers then skip the boss's offset.
    LevelManager* levels = LevelManager::Instance();
    Boss* boss = levels ? levels->currentBoss.Get() : nullptr;
    return boss ? rig.FindTarget(&boss->transform()) : nullptr;
}

// How far above the boss's feet the introduction centres the camera.
constexpr float kBossFocusLift = 2.8f;

}  // namespace

void CameraController::Awake() {
    cam = GetComponent<engine::Camera>();
    // References that are already set are kept; an empty one is looked up on this object.
    if (!cameraRig) {
        cameraRig = GetComponent<engine::CameraRig2D>();
    }
    if (!cameraRigBounds) {
        cameraRigBounds = GetComponent<engine::CameraBounds2D>();
    }
    if (!parallaxing) {
        parallaxing = GetComponent<Parallaxing>();
    }
    bloom = GetComponent<engine::BloomEffect>();
    // Has to come before the base size is recorded below: at this width the base becomes 11.5 by
    // default, so AdjustCamera(2, t) zooms to 13.5.
    if (cam && engine().screen().width == 1125) {
        cam->orthographicSize = iPXCamOrthoSize;
    }
    originalCamOrthoSize = cam ? cam->orthographicSize : 0;
}

void CameraController::Start() {
    EnableBloom(false);
}

void CameraController::EnableBloom(bool _enabled) {
    if (engine::BloomEffect* effect = bloom.Get()) {
        effect->SetEnabled(_enabled);
    }
}

void CameraController::Update() {
    // Only y is overwritten, so following along x and the camera's depth are left alone.
    if (stayGrounded) {
        engine::Vector3 p = transform().position();
        transform().SetPosition({p.x, 0, p.z});
    }
}

void CameraController::Init(engine::Transform* _camTarget, bool _followHorizontally) {
    transform().SetPosition({0, 0, -10});
    if (!cameraRig) {
        return;
    }
    engine::CameraRig2D& rig = *cameraRig;
    rig.Reset(true, true, true);
    if (cam && engine().screen().width == 1125) {
        rig.UpdateSize(iPXCamOrthoSize, 0);
    }
    if (_camTarget && !rig.FindTarget(_camTarget)) {
        rig.AddTarget(*_camTarget, 1, 1, 0, {0, 0});
    }
    // BossFocus sets both influences to 0, so a level that starts after an interrupted
    // introduction needs them back at 1 to follow the character.
    if (CameraTarget2D* first = FirstTarget(rig)) {
        first->horizontalInfluence = 1;
        first->verticalInfluence = 1;
        first->offset = {offset, 0};
    }
    SetFollowCamera(_followHorizontally);
    ResetCamera();
    if (Parallaxing* parallax = parallaxing.Get()) {
        parallax->Init();
    }
    // Comes after SetFollowCamera, which may have turned vertical following on if the previous
    // level left the camera ungrounded.
    SetGroundedState(true, false);
}

void CameraController::SetFollowCamera(bool _enabled) {
    if (cameraRig) {
        cameraRig->followHorizontal = _enabled;
        // Following vertically in the grounded mode would pull the camera off y = 0 until the
        // next Update puts it back: a jump on every arrival.
        cameraRig->followVertical = _enabled && !stayGrounded;
    }
}

void CameraController::CenterOnTargets() {
    if (!cameraRig) {
        return;
    }
    cameraRig->Reset(true, false, false);
    // Update would do the same, but only at its next run; doing it here gives the right height as
    // soon as the call returns.
    if (stayGrounded) {
        engine::Vector3 p = transform().position();
        transform().SetPosition({p.x, 0, p.z});
    }
}

void CameraController::SetGroundedState(bool _isGrounded, bool _withOffset) {
    stayGrounded = _isGrounded;
    if (!cameraRig) {
        return;
    }
    cameraRig->followVertical = !_isGrounded;
    // The offset is raised only on leaving the ground: with offset 4 the first target's y offset
    // becomes 8 and its x is kept. Going back to grounded does not lower it again; ResetCamera
    // does.
    if (!_isGrounded && _withOffset) {
        if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
            first->offset = {first->offset.x, offset * 2};
        }
    }
}

void CameraController::ResetCamera() {
    if (!cameraRig) {
        return;
    }
    if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
        first->offset = {offset, stayGrounded ? 0 : offset * 2};
    }
    // Takes out the target at index 1 and no more, so one call undoes one added target.
    if (cameraRig->targetCount() > 1) {
        cameraRig->RemoveTarget(cameraRig->target(1).transform.Get(), 0);
    }
}

void CameraController::AdjustCamera(float _amount, float _duration) {
    if (cameraRig) {
        // Measured from the base size and not from the current one, so repeated calls do not add
        // up: +2 twice still ends at base + 2.
        cameraRig->UpdateSize(originalCamOrthoSize + _amount, _duration);
    }
}

void CameraController::AdjustCamera(float _amount, float _duration,
                                    engine::Transform* _additionalTarget) {
    AdjustCamera(_amount, _duration);
    if (!cameraRig) {
        return;
    }
    if (_additionalTarget && !cameraRig->FindTarget(_additionalTarget)) {
        // Influence 1 along x and 0 along y: the extra target draws the framing sideways without
        // lifting or lowering it.
        cameraRig->AddTarget(*_additionalTarget, 1, 0, 0, {0, 0});
    }
    if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
        // The lead along x shrinks to 1 to leave room for the far target. Off the ground the y
        // offset grows with the zoom: offset 4 and an amount of 2 give 4 * 2 + 2 = 10.
        first->offset = {1, stayGrounded ? 0 : offset * 2 + _amount};
    }
}

void CameraController::ResetCameraSize(float _duration) {
    if (cameraRig) {
        cameraRig->UpdateSize(originalCamOrthoSize, _duration);
    }
}

void CameraController::RemoveCamTargets() {
    if (cameraRig) {
        cameraRig->RemoveAllTargets(0);
    }
}

// Pair each call with BossFocusComplete: a second call in between would record the ungrounded
// state set here, and the level's own state would be lost.
void CameraController::BossFocus() {
    if (!cameraRig) {
        return;
    }
    if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
        first->horizontalInfluence = 0;
        // Up or down the character would pull the creature to the screen's edge.
        first->verticalInfluence = 0;
    }
    if (CameraTarget2D* boss = BossTarget(*cameraRig)) {
        boss->offset = {0, kBossFocusLift};
    }
    // The framing keeps a level without vertical tracking on the ground, where a zoomed-in
    // camera would leave the boss below the screen: the introduction follows it down.
    groundedBeforeBossFocus_ = stayGrounded;
    SetGroundedState(false, false);
    // An absolute size, unlike the other zooms, so the creature is framed alike whatever the
    // level's zoom.
    cameraRig->UpdateSize(8, 0.6f);
}

void CameraController::BossFocusComplete() {
    if (!cameraRig) {
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    // Returns to the level's own zoom and not to the bare base size, or a level that was zoomed
    // out would come back too close.
    cameraRig->UpdateSize(originalCamOrthoSize + (levels ? levels->currentZoomAmount : 0), 0.9f);
    if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
        first->horizontalInfluence = 1;
        first->verticalInfluence = 1;
        first->offset = {1, first->offset.y};
    }
    if (CameraTarget2D* boss = BossTarget(*cameraRig)) {
        boss->offset = {0, 0};
    }
    // Restores the mode saved by BossFocus; without the offset, because the character's y offset
    // was never changed for the introduction.
    SetGroundedState(groundedBeforeBossFocus_, false);
}

void CameraController::AddCamTarget(engine::Transform* _camTarget, float _xOffset) {
    if (!cameraRig || !_camTarget || cameraRig->FindTarget(_camTarget)) {
        return;
    }
    cameraRig->AddTarget(*_camTarget, 1, 1, 0, {_xOffset, 0});
    // Moving the new target to index 0 makes it the one that FirstTarget returns, and so the one
    // the other methods adjust. The former first target slips to index 1, where ResetCamera would
    // remove it.
    cameraRig->MoveTarget(cameraRig->targetCount() - 1, 0);
    SetFollowCamera(true);
}

void CameraController::ChangeCameraTarget(engine::Transform* _newCamTarget) {
    if (cameraRig) {
        if (CameraTarget2D* first = FirstTarget(*cameraRig)) {
            // Swaps the transform inside the existing record, so the influence and offset carry
            // over to the new target.
            first->transform = _newCamTarget;
        }
    }
}

}  // namespace Reachling
