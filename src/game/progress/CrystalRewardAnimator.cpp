/*
 * Shows a reward that is already part of the saved balance arriving crystal by crystal; the
 * balance is only read here. ShowCrystals starts the CountUp routine, which lowers the shown count
 * by the reward and launches flights 0.04 s apart, and each landing raises the count through
 * IncrementReward. The flying images are kept in crystals_ and reused by later runs. The counts
 * are shared by the routine and the tweens, so counting_ holds the class to one run at a time.
 */
#include "game/progress/CrystalRewardAnimator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/progress/ProgressSaves.h"
#include "game/services/SoundCue.h"

namespace Reachling::UI {

namespace {

// Caps the launching phase: 12 flights at 0.04 s each take about half a second, however large the
// reward.
constexpr int kMostFlights = 12;

}  // namespace

// Up to 12 crystals fly singly. Above that the rounded worth need not add up to the reward: 18
// gives 12 flights of 2, or 24, which IncrementReward caps, and 30 gives the same 24, which
// CountUp tops up at the end.
CrystalRewardAnimator::Flights CrystalRewardAnimator::FlightsFor(int count) {
    if (count <= 0) {
        return {0, 0};
    }
    if (count <= kMostFlights) {
        return {count, 1};
    }
    // Halves go to the even neighbour: 18 crystals make flights of 2, 30 of 2.
    double worth = std::nearbyint(static_cast<double>(count) / kMostFlights);
    return {kMostFlights, static_cast<int>(worth)};
}

void CrystalRewardAnimator::Start() {
    if (engine::CanvasGroup* group = rewardUICrystalCounterGroup.Get()) {
        if (engine().screen().width == 1125) {
            if (auto* rect = group->gameObject().GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition({7.9f, -41.6f});
            }
        }
    }
    // A count-up may have begun before Start, and its counter must stay visible.
    if (!counting_) {
        HideCounter();
    }
}

void CrystalRewardAnimator::ShowCounter() {
    currentCount = ProgressSaves::CrystalCount();
    ShowCount();
    if (engine::CanvasGroup* group = rewardUICrystalCounterGroup.Get()) {
        group->Show(true);
    }
}

void CrystalRewardAnimator::HideCounter() {
    if (engine::CanvasGroup* group = rewardUICrystalCounterGroup.Get()) {
        group->Show(false);
    }
}

void CrystalRewardAnimator::ShowCount() {
    if (engine::Text* text = counterTMP.Get()) {
        text->text = std::to_string(currentCount);
    }
}

bool CrystalRewardAnimator::ShowCrystals(int _count, engine::Vector2 _origin,
                                         std::function<void()> _onCompleteCallback) {
    if (counting_) {
        engine::Log::Warning("A crystal count-up is already running; another is refused", this);
        return false;
    }
    // Set here and not in the routine, so a second call is refused from this moment on. A refused
    // call never runs its callback.
    counting_ = true;
    StartRoutine(CountUp(_count, _origin, std::move(_onCompleteCallback)));
    return true;
}

// An inactive image counts as free. CountUp deactivates images only at its end, so a landed
// crystal is not taken again within the same run.
engine::Image& CrystalRewardAnimator::NextCrystal() {
    for (const engine::Ref<engine::Image>& crystal : crystals_) {
        engine::Image* image = crystal.Get();
        if (image && !image->gameObject().activeSelf()) {
            image->gameObject().SetActive(true);
            return *image;
        }
    }
    engine::RectTransform& rect =
        engine::RectTransform::CreateObject(engine(), "Crystal", smallCrystalContainer.Get());
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    crystals_.emplace_back(&image);
    return image;
}

void CrystalRewardAnimator::IncrementReward(int _valPerCrystal) {
    ++arrived_;
    // The cap absorbs worth that was rounded up: with 18 crystals the ninth flight of 2 reaches
    // the balance and the last three add nothing.
    currentCount = std::min(currentCount + _valPerCrystal, finalCount);
    ShowCount();
}

void CrystalRewardAnimator::Launch(engine::Vector2 origin, int worth) {
    engine::Image& image = NextCrystal();
    engine::RectTransform& rect = *image.gameObject().GetComponent<engine::RectTransform>();
    rect.SetSizeDelta(crystalSize);
    rect.transform().SetPosition({origin.x, origin.y, 0});
    // A reused crystal ended its last flight shrunk to nothing and faded out, so scale and colour
    // are set anew.
    rect.transform().SetLocalScale({1, 1, 1});
    image.sprite = crystalprefab;
    image.color = crystalColor;
    image.raycastTarget = false;
    ++launched_;
    // Without an icon the crystal stays where it is, but the tween still runs and its completion
    // still counts the crystal.
    engine::Vector3 destination =
        crystalIcon ? crystalIcon->position() : engine::Vector3{origin.x, origin.y, 0};
    // This tween is not linked to the animator and may outlast it, hence the checked reference.
    engine::Ref<CrystalRewardAnimator> self = this;
    engine::TweenPosition(rect.transform(), destination, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([self, worth] {
            if (CrystalRewardAnimator* animator = self.Get()) {
                animator->IncrementReward(worth);
            }
        });
    // Delay and fade add up to 0.25 s, so fading, shrinking and flying end together.
    engine::UiTweens::Fade(image, 0, 0.15f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime();
    engine::TweenLocalScale(rect.transform(), 0.0f, 0.25f)
        .SetEase(engine::Ease::InBack)
        .SetUnscaledTime();
}

engine::Routine CrystalRewardAnimator::CountUp(int count, engine::Vector2 origin,
                                               std::function<void()> callback) {
    // The reward is already in the saved balance: the count-up only shows it arriving.
    finalCount = ProgressSaves::CrystalCount();
    // With a balance of 130 and a reward of 30 the counter starts at 100, and 12 flights of 2
    // bring it to 124.
    currentCount = finalCount - std::max(count, 0);
    launched_ = 0;
    arrived_ = 0;
    ShowCount();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("crystal_count_up", {{"count", count}, {"final", finalCount}});
    }
    Flights flights = FlightsFor(count);
    SoundCue::Play(crystalSFX);
    for (int i = 0; i < flights.count; ++i) {
        Launch(origin, flights.worth);
        co_await engine::WaitForSecondsRealtime(0.04f);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Covers the rest that rounding left, such as the last 6 of 130, and a last flight that has
    // not quite landed.
    if (currentCount != finalCount) {
        currentCount = finalCount;
        ShowCount();
    }
    HideCounter();
    // Kept for the next count-up, so a reward makes no objects or meshes.
    for (const engine::Ref<engine::Image>& crystal : crystals_) {
        if (engine::Image* image = crystal.Get()) {
            // Movement and scale run on the transform and the fade on the image, so both are
            // cleared. A landing left over would otherwise add to the next count-up.
            engine::Tweens().KillTweensOf(&image->transform());
            engine::Tweens().KillTweensOf(image);
            image->gameObject().SetActive(false);
        }
    }
    // Cleared before the callback, so the callback can start another count-up.
    counting_ = false;
    if (callback) {
        callback();
    }
}

}  // namespace Reachling::UI
