/*
 * Forwards each handle call to the tween record it refers to, looked up afresh through the live
 * manager. When the lookup fails, setters and controls do nothing and queries answer false or
 * zero. Options that feed into Begin are accepted only until the tween has started, while the
 * others are read as the tween runs and so take effect at once.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Find() const {
    TweenManager* manager = TweenManager::Live();
    // The manager may be gone already, for example when a handle outlives the engine, so null is
    // checked before asking it.
    return manager ? manager->Find(*this) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Find() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    Tween* tween = Find();
    return tween && tween->started;
}

float TweenHandle::duration() const {
    Tween* tween = Find();
    // Until Begin has run, the field of a speed-based tween holds its speed, so 0 is returned
    // instead of a number that is not in seconds.
    return tween && (tween->started || !tween->speedBased) ? tween->duration : 0;
}

int TweenHandle::completedLoops() const {
    Tween* tween = Find();
    return tween ? tween->completedLoops : 0;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = Find()) {
        tween->ease = ease;
        // Progress prefers the curve while this flag is set, so a named ease would have no effect
        // without clearing it.
        tween->useCurve = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const Curve& curve) const {
    if (Tween* tween = Find()) {
        if (curve.empty()) {
            tween->ease = Ease::Linear;
            tween->useCurve = false;
        } else {
            tween->curve = curve;
            tween->useCurve = true;
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    Tween* tween = Find();
    if (tween && !tween->started) {
        // The full delay is kept for Restart, while delayLeft is counted down. Calling this during
        // the wait starts the wait over with the new length.
        tween->delay = std::max(seconds, 0.0f);
        tween->delayLeft = tween->delay;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* tween = Find()) {
        // Turns -5 into -1 and 0 into 1. Lowering the count below the loops already completed lets
        // the current loop play out, then ends the tween.
        tween->loops = loops < 0 ? -1 : std::max(loops, 1);
        tween->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    Tween* tween = Find();
    if (tween && !tween->started) {
        tween->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    Tween* tween = Find();
    // A call's duration is its waiting time and Begin never converts it, so the option is refused.
    if (tween && !tween->started && tween->kind != TweenKind::Call) {
        tween->speedBased = speedBased;
    }
    return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
    if (Tween* tween = Find()) {
        tween->unscaled = unscaled;
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(const Object* owner) const {
    if (Tween* tween = Find()) {
        tween->hasLink = owner != nullptr;
        tween->link = owner ? owner->id() : ObjectId{};
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (Tween* tween = Find()) {
        tween->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* tween = Find()) {
        // Tested before the move, since a moved-from function has no specified content. Step looks
        // only at this flag, so the two have to change together; passing an empty function
        // switches updates off, even from inside the callback itself.
        tween->hasOnUpdate = static_cast<bool>(callback);
        tween->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* tween = Find()) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (Tween* tween = Find()) {
        tween->onKill = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = Find()) {
        // Live cannot be null here, because Find has just gone through the same manager.
        TweenManager::Live()->Kill(*tween, complete);
    }
}

void TweenHandle::Complete() const {
    Kill(true);
}

void TweenHandle::Restart(bool includeDelay) const {
    // A tween that has ended is no longer found, so it cannot be played again through its old
    // handle.
    if (Tween* tween = Find()) {
        TweenManager::Live()->Restart(*tween, includeDelay);
    }
}

}  // namespace engine
