#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/Accessible.h"

namespace engine {
class CanvasGroup;
class SkeletonGraphic;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Reachling::UI {

// The first level's lesson: guide lines beside the character that turn green while the head
// is in the right band and red past it, a text, and a finger that taps, holds and lets go.
class TutorialManager : public Accessible<TutorialManager> {
public:
    engine::Ref<engine::SpriteRenderer> tutorialLines;
    engine::Ref<engine::CanvasGroup> tutorialTMP;
    engine::Color snakePerfectLengthColor = engine::Color(0.3f, 0.9f, 0.45f, 1);
    engine::Color snakeTooLongColor = engine::Color(0.95f, 0.3f, 0.3f, 1);
    // Top and bottom of the right band: the heights at which the released body lands in the
    // first target's perfect zone.
    engine::Ref<engine::Transform> tooLong;
    engine::Ref<engine::Transform> perfectLength;
    engine::Ref<engine::SkeletonGraphic> finger;
    std::string tap = "tap";
    std::string hold = "hold";
    std::string release = "release";
    float holdDuration = 1.2f;
    float releaseDuration = 0.8f;
    engine::Color tutorialLinesDefaultColor = engine::Color::White();
    bool isRed = false;
    bool isGreen = false;
    bool animateFinger = false;

    void Init();
    // Shows the lesson with the guide at the character's position (the base of its body).
    void ShowTutorial(engine::Vector2 tutorialLinePos);
    void UpdateColor(const engine::Transform& snakeHead);
    void HideTutorial();
    void TurnGreen();
    void TurnRed();

    void Awake() override;

private:
    engine::Routine AnimateFinger();
    // Puts the band's markers where a body released at their heights lands on the edges of
    // the current target's perfect zone.
    void PlaceBand(engine::Vector2 base);
    void ToLinesColor(engine::Color color, float duration);
    // The guide's picture: a dashed rise `height` units tall with the band from `bandBottom`
    // to `bandTop` solid, in white for the renderer to tint.
    static std::shared_ptr<engine::Sprite> GuideSprite(float height, float bandBottom,
                                                       float bandTop);
    void EndFades();
};

}  // namespace Reachling::UI
