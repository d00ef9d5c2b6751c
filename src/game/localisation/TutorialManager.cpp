/*
 * Runs a short lesson beside the main snake: a tall guide picture, a text and a looping finger,
 * with the guide changing colour by the height of the head. Init makes everything invisible for a
 * new attempt, then ShowTutorial moves the guide, measures the band from the target's perfect zone
 * and fades the parts in. UpdateColor compares the head with the two markers that PlaceBand
 * positioned, and HideTutorial fades the parts out again. Init and the recolours kill older tweens
 * first, so that a leftover one cannot overwrite the new values.
 */
#include "game/localisation/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/character/Snake.h"
#include "game/character/SnakeManager.h"
#include "game/character/SnakeMotor.h"
#include "game/targets/TargetHitChecker.h"
#include "game/targets/TargetSections.h"

namespace Reachling::UI {

namespace {

// Showing takes 0.4 s in all and hiding 0.45 s, delays included. A recolour is shorter than the
// hide delay, so one begun just before HideTutorial is over when the lines start to fade.
constexpr float kFadeSeconds = 0.2f;
constexpr float kShowDelay = 0.2f;
constexpr float kHideDelay = 0.25f;
constexpr float kRecolourSeconds = 0.1f;
// Where the guide sits against the character's position.
constexpr engine::Vector2 kLinesOffset = {-0.03f, -0.235f};
// The guide's picture: its resolution, the length of one dash and gap, and how far it rises
// past the band.
constexpr float kGuidePixelsPerUnit = 64;
constexpr float kDashPeriod = 0.5f;
constexpr float kGuideOvershoot = 1.2f;

// Tweens the alpha alone, so the tint stays as it is. The renderer is the tween's target, which is
// how EndFades and ToLinesColor find the fade to kill it.
engine::TweenHandle FadeLines(engine::SpriteRenderer& lines, float alpha, float duration) {
    return engine::Tweens().To(
        &lines, [&lines] { return lines.color.a; }, [&lines](float a) { lines.color.a = a; }, alpha,
        duration);
}

}  // namespace

void TutorialManager::Awake() {
    Accessible::Awake();
    // The authored colour, once: after a quick miss the lines may still be green or red.
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        tutorialLinesDefaultColor = lines->color;
    }
}

void TutorialManager::EndFades() {
    engine::TweenManager& tweens = engine::Tweens();
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        tweens.KillTweensOf(lines);
    }
    if (engine::CanvasGroup* text = tutorialTMP.Get()) {
        tweens.KillTweensOf(text);
    }
    if (engine::SkeletonGraphic* hand = finger.Get()) {
        tweens.KillTweensOf(hand);
    }
}

void TutorialManager::Init() {
    isRed = false;
    isGreen = false;
    // A hide still fading from the previous attempt would end with everything invisible.
    EndFades();
    if (engine::CanvasGroup* text = tutorialTMP.Get()) {
        text->gameObject().SetActive(true);
        text->alpha = 0;
    }
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        lines->color = tutorialLinesDefaultColor.WithAlpha(0);
    }
    animateFinger = false;
    // A finger routine still in one of its waits would go on looping once the next AnimateFinger
    // sets the flag again, and two loops would then drive one hand.
    StopAllRoutines();
    if (engine::SkeletonGraphic* hand = finger.Get()) {
        hand->state().SetAnimation(0, release, false);
        hand->SetAlpha(0);
    }
}

void TutorialManager::ShowTutorial(engine::Vector2 tutorialLinePos) {
    if (engine::CanvasGroup* text = tutorialTMP.Get()) {
        engine::UiTweens::Fade(*text, 1, kFadeSeconds).SetDelay(kShowDelay);
    }
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        // The guide moves before PlaceBand runs: BuildTutorial makes the band's markers its
        // children, so moving it afterwards would carry them off their heights.
        engine::Transform& place = lines->transform();
        engine::Vector3 at = place.position();
        place.SetPosition(
            {tutorialLinePos.x + kLinesOffset.x, tutorialLinePos.y + kLinesOffset.y, at.z});
        PlaceBand(tutorialLinePos);
        FadeLines(*lines, 1, kFadeSeconds).SetDelay(kShowDelay);
    }
    // The tapping starts when the hand is fully visible, so killing this fade also keeps
    // AnimateFinger from starting.
    if (engine::SkeletonGraphic* hand = finger.Get()) {
        engine::Tweens().KillTweensOf(hand);
        engine::UiTweens::Fade(*hand, 1, kFadeSeconds).SetDelay(kShowDelay).OnComplete([this] {
            StartRoutine(AnimateFinger());
        });
    }
}

// Needs the whole chain from the main snake to its target's perfect sprite, and both markers. If a
// link is missing, it returns without touching the markers or the guide's picture.
void TutorialManager::PlaceBand(engine::Vector2 base) {
    SnakeManager* snakes = SnakeManager::Instance();
    Snake* snake = snakes ? snakes->MainSnake() : nullptr;
    SnakeMotor* motor = snake ? snake->snakeMotor.Get() : nullptr;
    TargetSections* target = motor ? motor->targetSections.Get() : nullptr;
    TargetHitChecker* zone = target ? target->perfect.Get() : nullptr;
    engine::SpriteRenderer* sprite = zone ? zone->sprite.Get() : nullptr;
    engine::Transform* bottom = perfectLength.Get();
    engine::Transform* top = tooLong.Get();
    if (!sprite || !bottom || !top) {
        return;
    }
    // A body standing at `base` falls over flat ground with its head as far out as it is
    // tall, so a height is a landing distance.
    engine::Bounds zoneBounds = sprite->bounds();
    // With the base at x = 1 and a zone from x = 3 to x = 4, the band runs from 2 to 3 units above
    // the base.
    float bandBottom = zoneBounds.min().x - base.x;
    float bandTop = zoneBounds.max().x - base.x;
    bottom->SetPosition({base.x, base.y + bandBottom, bottom->position().z});
    top->SetPosition({base.x, base.y + bandTop, top->position().z});
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        // The guide starts below the base; the band is measured from it.
        float below = -kLinesOffset.y;
        // For a band from 2 to 3 the picture is 3 + 0.235 + 1.2 = 4.435 units tall, and the band
        // is painted from 2.235 to 3.235 above its lower edge.
        lines->sprite =
            GuideSprite(bandTop + below + kGuideOvershoot, bandBottom + below, bandTop + below);
    }
}

// Paints the picture pixel by pixel, leaving the rest transparent. Heights are in world units from
// the lower edge, where the sprite has its pivot.
std::shared_ptr<engine::Sprite> TutorialManager::GuideSprite(float height, float bandBottom,
                                                             float bandTop) {
    constexpr int kWidth = 24;
    // A height of 4.435 gives 283 rows. The clamp keeps at least one row for a zero or negative
    // height and stops at 4096 rows, which is 64 units.
    int rows = std::clamp(static_cast<int>(height * kGuidePixelsPerUnit), 1, 4096);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * rows * 4), 0);
    auto paint = [&](int x, int row, float alpha) {
        // Row 0 is the bottom of the guide but goes last in the buffer. Taking the larger alpha
        // means overlapping strokes never thin each other.
        size_t at = (static_cast<size_t>(rows - 1 - row) * kWidth + static_cast<size_t>(x)) * 4;
        rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
        rgba[at + 3] = std::max(rgba[at + 3], engine::ToByte(alpha));
    };
    for (int row = 0; row < rows; ++row) {
        float y = (row + 0.5f) / kGuidePixelsPerUnit;
        bool inBand = y >= bandBottom && y <= bandTop;
        // Each half unit starts with 0.3 of dash, followed by 0.2 of gap.
        bool dash = std::fmod(y, kDashPeriod) < kDashPeriod * 0.6f;
        for (int x = 0; x < kWidth; ++x) {
            float fromCentre = std::abs(x + 0.5f - kWidth / 2.0f);
            // The solid band covers the middle 12 of the 24 columns, a dash the middle 6.
            if (inBand && fromCentre < 6) {
                paint(x, row, std::clamp(6.5f - fromCentre, 0.0f, 1.0f));
            } else if (dash && fromCentre < 3) {
                paint(x, row, 0.8f * std::clamp(3.5f - fromCentre, 0.0f, 1.0f));
            }
            // The band's two edges get a full-width line, about five rows thick.
            bool tick = std::abs(y - bandBottom) < 0.04f || std::abs(y - bandTop) < 0.04f;
            if (tick) {
                paint(x, row, 1);
            }
        }
    }
    auto texture = engine::Texture::FromPixels(kWidth, rows, std::move(rgba));
    return engine::Sprite::Create(texture, {0.5f, 0}, kGuidePixelsPerUnit);
}

// One round lasts holdDuration plus releaseDuration, 2 s by default. The flag is tested only
// between rounds, so a hide during the hold still plays the release. The hand is fetched again
// after each wait because it may be gone by then.
engine::Routine TutorialManager::AnimateFinger() {
    animateFinger = true;
    while (animateFinger) {
        if (engine::SkeletonGraphic* hand = finger.Get()) {
            hand->state().SetAnimation(0, tap, false);
            hand->state().AddAnimation(0, hold, true, 0);
        }
        co_await engine::WaitForSeconds(holdDuration);
        if (engine::SkeletonGraphic* hand = finger.Get()) {
            hand->state().SetAnimation(0, release, false);
        }
        co_await engine::WaitForSeconds(releaseDuration);
    }
}

// The band includes its lower edge but not its upper one, which already counts as too long. Below
// the band the colour is left alone, so a head that sinks back does not reset it.
void TutorialManager::UpdateColor(const engine::Transform& snakeHead) {
    engine::Transform* bottom = perfectLength.Get();
    engine::Transform* top = tooLong.Get();
    if (!bottom || !top) {
        return;
    }
    float y = snakeHead.position().y;
    if (y >= bottom->position().y && y < top->position().y) {
        TurnGreen();
    } else if (y >= top->position().y) {
        TurnRed();
    }
}

// A recolour may arrive while the lines are still fading in. That fade also writes the alpha, so
// it is killed, and the new colour brings its own alpha.
void TutorialManager::ToLinesColor(engine::Color color, float duration) {
    engine::SpriteRenderer* lines = tutorialLines.Get();
    if (!lines) {
        return;
    }
    engine::Tweens().KillTweensOf(lines);
    engine::Tweens().To(
        lines, [lines] { return lines->color; }, [lines](engine::Color c) { lines->color = c; },
        color, duration);
}

// UpdateColor may call this again and again while the head stays in the band. The flag lets only
// the first call start a tween; restarting it each time would keep the colour from arriving. Init
// clears it.
void TutorialManager::TurnGreen() {
    if (isGreen) {
        return;
    }
    isGreen = true;
    ToLinesColor(snakePerfectLengthColor, kRecolourSeconds);
}

void TutorialManager::TurnRed() {
    if (isRed) {
        return;
    }
    isRed = true;
    ToLinesColor(snakeTooLongColor, kRecolourSeconds);
}

void TutorialManager::HideTutorial() {
    if (engine::SkeletonGraphic* hand = finger.Get()) {
        // A fade-in still pending would start the finger routine on completion, after the lesson
        // was dismissed.
        engine::Tweens().KillTweensOf(hand);
        engine::UiTweens::Fade(*hand, 0, kFadeSeconds).SetDelay(kHideDelay);
    }
    if (engine::CanvasGroup* text = tutorialTMP.Get()) {
        engine::UiTweens::Fade(*text, 0, kFadeSeconds).SetDelay(kHideDelay);
    }
    if (engine::SpriteRenderer* lines = tutorialLines.Get()) {
        // Once invisible, the lines drop their green or red, so the next fade-in starts from the
        // default colour.
        FadeLines(*lines, 0, kFadeSeconds).SetDelay(kHideDelay).OnComplete([this] {
            if (engine::SpriteRenderer* faded = tutorialLines.Get()) {
                faded->color = tutorialLinesDefaultColor.WithAlpha(0);
            }
        });
    }
    animateFinger = false;
}

}  // namespace Reachling::UI
