#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}  // namespace Settings

class LevelManager;
class Snake;
class TargetSections;

// Moves the character: the head's rise while the player holds, the fall of the released body
// over the ground corners ahead, the judging of the landing, the travel onto a hit target and
// the retraction after a miss. Every motion is a tween whose completion starts the next step.
// The motion of one attempt is linked to that attempt: a new set-up (next target, new level,
// restart, continue) ends whatever the previous one still had running.
class SnakeMotor : public engine::Component {
public:
    engine::Ref<engine::Transform> currentMovingPoint;
    std::vector<engine::Ref<engine::Transform>> snakePoints;
    std::vector<engine::Vector3> segmentPath;
    std::vector<engine::Vector3> headPath;
    std::vector<engine::Ref<engine::Transform>> generatedSegments;
    engine::Ref<engine::Transform> currentStartPoint;
    engine::Ref<engine::Transform> currentTargetPoint;
    engine::Ref<TargetSections> targetSections;
    int targetIndex = 0;
    float currentLength = 0;
    int segmentIndex = 0;
    bool isExtending = false;
    int pointIndex = 2;
    bool isGoingBack = false;
    int snakePointTargetRange = 0;
    engine::Ref<Snake> snake;
    engine::Vector2 targetHitPos;
    engine::Ref<engine::Transform> eyesAttachedPoint;
    engine::Ref<engine::Transform> rotationTarget;
    engine::Ref<engine::Transform> rotationOrigin;
    engine::Ref<LevelManager> levelManager;
    bool defeatedBoss = false;
    int moveCount = 0;
    // From the head's coming to rest after a fall until the next release: the landing is
    // being judged, so nothing else may end the throw.
    bool headResting = false;
    engine::Vector3 origin;
    engine::Vector3 target;
    engine::Vector3 direction;

    // The rise and the fall.
    void Extend();
    void Drop();
    void MoveHead();
    void StopHeadMovement();
    void RotateHead();

    // Set-up, judging, travel and retraction.
    void Init();
    void SetupLists();
    void Retract();
    // Pulls the body back for another throw at the same target, as a new attempt.
    void ContinueAttempt();

    void AddSegmentPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector2 p2);
    void AddSegmentPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector2 p2,
                        engine::Vector3 p3, engine::Vector3 p4);
    void AddHeadPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector2 p2);
    void AddHeadPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector2 p2, engine::Vector3 p3,
                     engine::Vector3 p4);
    // The point at `t` of the quadratic curve through p0, p1, p2 (t clamped to 0..1).
    static engine::Vector3 GetPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                     float t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Joins the character's events once, as soon as they are on the object.
    void Subscribe();
    void AttachPoint();
    void Move();
    void OnDropComplete();
    void Dropped();
    void ResetSnakePoints();
    void MoveOnToNextStartPos();
    void ReachedPoint(bool _isGoingForward);

    void OnTargetHit();
    // The in-game progress bar, when there is one, after `_targetsPassed` targets.
    void MoveProgressBar(int _targetsPassed);
    void OnTargetMissed();
    void OnLevelCompleted();
    void OnLevelFailed();
    void OnLevelContinued();

    // Points of one curve of a move's path.
    static constexpr int kPathSteps = 5;
    static void BuildPath(std::vector<engine::Vector3>& path, engine::Vector3 p0,
                          engine::Vector3 p1, engine::Vector3 p2, bool replace);
    engine::Transform* BaseTransform() const;
    // The character's speeds and eases; the record's defaults when it has none.
    const Settings::SnakeSettings& MotionSettings() const;
    // True when the character and the parts every motion moves (renderer, head, body, tail,
    // eyes, events) are there. They are made with the character and live as long as
    // it does, so each entry point asks once and then uses them freely.
    bool HasParts() const;
    // Ends the previous attempt's tweens and delayed calls and opens a new attempt.
    void BeginAttempt();
    // What this attempt's tweens and delayed calls are linked to.
    const engine::Object* Attempt() const { return attempt_.get(); }

    bool subscribed_ = false;
    std::unique_ptr<engine::LifetimeToken> attempt_ =
        std::make_unique<engine::LifetimeToken>("attempt");
};

}  // namespace Reachling
