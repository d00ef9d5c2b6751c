#include "engine/camera/CameraTarget2D.h"

namespace engine {

namespace {
constexpr float kMoveTimeTolerance = 1e-5f;
}

void CameraTarget2D::BlendTo(float to, float duration) {
    from_ = blend_;
    to_ = to;
    elapsed_ = 0;
    duration_ = duration > 0 ? duration : 0;
    if (duration_ == 0) {
        blend_ = to;
    }
}

bool CameraTarget2D::Advance(float seconds) {
    if (duration_ <= 0) {
        return true;
    }
    elapsed_ += seconds;
    // Frame times summed in float fall a little short: 60 frames of 1/60 s end a 1 s blend.
    if (elapsed_ >= duration_ - kMoveTimeTolerance) {
        blend_ = to_;
        duration_ = 0;
        return true;
    }
    blend_ = Lerp(from_, to_, elapsed_ / duration_);
    return false;
}

}  // namespace engine
