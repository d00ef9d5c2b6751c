#pragma once

#include <memory>
#include <vector>

#include "engine/camera/CameraTarget2D.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;
class CameraRigExtension;

// The 2D camera rig, on the camera's object. It keeps a list of targets and, every frame after
// the late updates, moves its object towards the targets' weighted position (see
// CameraTarget2D) on each axis it follows, and carries out size changes of the Camera on the
// same object. An axis on which no target has any pull keeps the camera where it is.
// Target records stay at their addresses until removed, so pointers to them may be kept.
class CameraRig2D : public Component {
public:
    bool followHorizontal = true;
    bool followVertical = true;
    // Seconds for the camera to close about two thirds of its gap to the targets on that axis
    // (an exponential follow, the same at any frame rate); 0 puts it there every frame.
    float horizontalSmoothness = 0.15f;
    float verticalSmoothness = 0.15f;
    // Blends, size changes and smoothing run on unscaled time instead of scaled time.
    bool ignoreTimeScale = false;
    Ease sizeEase = Ease::InOutQuad;

    // Adds `target`, blending its pull in from nothing over `duration` seconds (at once for 0).
    // Returns the new record.
    CameraTarget2D& AddTarget(Transform& target, float horizontalInfluence = 1,
                              float verticalInfluence = 1, float duration = 0, Vector2 offset = {});
    // The record of `target`, or null when it is not a target or is leaving.
    CameraTarget2D* FindTarget(const Transform* target);
    // Blends `target`'s pull out over `duration` seconds (at once for 0), then forgets it.
    // Nothing happens if it is not a target.
    void RemoveTarget(const Transform* target, float duration = 0);
    void RemoveAllTargets(float duration = 0);
    // Every record in order, leaving ones included.
    int targetCount() const { return static_cast<int>(targets_.size()); }
    CameraTarget2D& target(int index) { return *targets_.at(static_cast<size_t>(index)); }
    // Moves the record at `from` to `to`, shifting those in between.
    void MoveTarget(int from, int to);

    // Changes the camera's orthographic size to `size` over `duration` seconds with sizeEase,
    // starting from its current size; 0 changes it at once. Replaces any change under way.
    void UpdateSize(float size, float duration);
    bool isChangingSize() const { return sizeDuration_ > 0; }
    // The camera's orthographic size when the rig was created (or when it first found one).
    float initialSize() const { return initialSize_; }

    // Finishes every blend (leaving targets are forgotten), then as asked: puts the camera on
    // the targets' position at once on both axes, whether followed or not; stops any size
    // change and restores the initial size; resets the extensions.
    void Reset(bool centerOnTargets = true, bool resetSize = true, bool resetExtensions = true);

    // Where the targets pull the camera now; an axis without pull gives the camera's own value.
    Vector2 TargetsMidPoint() const;
    // The Camera on the same object, or null.
    Camera* camera() const;

    // One frame of the rig; the camera module calls it.
    void Step(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureInitialSize();
    void SetCameraSize(float size);
    void FindExtensions();
    // The targets' position as the extensions adjust it.
    Vector2 Goal();

    // Moves the targets `drop` picks to `spare_`, keeping the others in order.
    template <class Drop>
    void DropTargets(Drop drop);

    std::vector<std::unique_ptr<CameraTarget2D>> targets_;
    // Records of removed targets, handed out again by AddTarget: targets come and go at every
    // step of play.
    std::vector<std::unique_ptr<CameraTarget2D>> spare_;
    std::vector<Ref<Component>> extensions_;
    float initialSize_ = -1;
    float sizeFrom_ = 0;
    float sizeTo_ = 0;
    float sizeElapsed_ = 0;
    float sizeDuration_ = 0;
};

}  // namespace engine
