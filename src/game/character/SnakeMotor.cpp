/*
 * Drives a character through a throw: the rise, the fall along the level's corners, the judging,
 * and then the travel to the next start or the pull-back. Each phase starts tweens or delayed
 * calls whose callbacks begin the next one. The phases share pointIndex and segmentIndex but count
 * different things with them, so a new phase sets them before its first step. Init must run before
 * a throw, since it fills the corner list and stacks the body points above the character. Tweens
 * are linked to an attempt token, which Init and ContinueAttempt renew.
 */
#include "game/character/SnakeMotor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/character/SnakeSettings.h"
#include "game/core/GameStateManager.h"
#include "game/levels/Boss.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "game/localisation/TutorialManager.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ExtraLifeManager.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/ProgressBar.h"
#include "game/services/HapticFeedbackManager.h"
#include "game/services/SoundManager.h"
#include "game/targets/ScoreManager.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Distances between transforms are measured in the x-y plane.
float Distance2D(const Transform& a, const Transform& b) {
    return Vector2::Distance(a.position().xy(), b.position().xy());
}

// Rounded for the trace, so that records stay readable and stable.
double Rounded(float v) {
    // Keeps three decimals: 2.34567 is recorded as 2.346.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

}  // namespace

void SnakeMotor::Awake() {
    snake = GetComponent<Snake>();
    targetIndex = 0;
    defeatedBoss = false;
    // A move's paths hold at most two curves; kept so a release allocates nothing.
    segmentPath.reserve(2 * kPathSteps);
    headPath.reserve(2 * kPathSteps);
    // Subscribed as the character is made, in the level's set-up, not in the first frame of
    // its play.
    Subscribe();
}

void SnakeMotor::Start() {
    // A motor added by hand before its events.
    Subscribe();
}

// Awake and Start both call this, and subscribed_ makes the second call do nothing once the first
// has found the events. Without it a single hit could be handled twice.
void SnakeMotor::Subscribe() {
    // The events are on this object; the Snake may not have found them yet.
    SnakeEvents* found = snake && !subscribed_ ? GetComponent<SnakeEvents>() : nullptr;
    if (!found) {
        return;
    }
    found->OnTargetHit.Add(this, &SnakeMotor::OnTargetHit);
    found->OnTargetMissed.Add(this, &SnakeMotor::OnTargetMissed);
    found->OnLevelCompleted.Add(this, &SnakeMotor::OnLevelCompleted);
    found->OnLevelFailed.Add(this, &SnakeMotor::OnLevelFailed);
    found->OnLevelContinued.Add(this, &SnakeMotor::OnLevelContinued);
    subscribed_ = true;
}

// Undoes Subscribe handler by handler, so a listener added there needs a matching line here. The
// events are reached through the Snake, and nothing is done if either is already gone.
void SnakeMotor::OnDestroy() {
    if (!subscribed_ || !snake || !snake->snakeEvents) {
        return;
    }
    SnakeEvents& events = *snake->snakeEvents;
    events.OnTargetHit.Remove(this, &SnakeMotor::OnTargetHit);
    events.OnTargetMissed.Remove(this, &SnakeMotor::OnTargetMissed);
    events.OnLevelCompleted.Remove(this, &SnakeMotor::OnLevelCompleted);
    events.OnLevelFailed.Remove(this, &SnakeMotor::OnLevelFailed);
    events.OnLevelContinued.Remove(this, &SnakeMotor::OnLevelContinued);
}

// Falls back to one record of default values shared by all motors, so the later phases need no
// null check for speeds and easings. Extend does not use the fallback and refuses to start without
// the character's own record.
const Settings::SnakeSettings& SnakeMotor::MotionSettings() const {
    static const Settings::SnakeSettings defaults;
    return snake && snake->settings ? *snake->settings : defaults;
}

// When this is true, the snake, its renderer and events, and the head, body, tail and eyes can be
// used without further checks. The controller, the pool, the level manager and the settings are
// not covered and need their own.
bool SnakeMotor::HasParts() const {
    SnakeRenderer* renderer = snake ? snake->snakeRenderer.Get() : nullptr;
    return renderer && snake->snakeEvents && renderer->head && renderer->body && renderer->tail &&
           renderer->eyes;
}

// Replaces the token that the motor's tweens and delayed calls are linked to, so whatever the last
// attempt left running is tied to a token that no longer exists.
void SnakeMotor::BeginAttempt() {
    attempt_ = std::make_unique<engine::LifetimeToken>("attempt");
}

// The foot of the standing body. Drop measures the length from here and ResetSnakePoints stacks
// the body points from here, so both have to use the same base for heights and length to agree.
Transform* SnakeMotor::BaseTransform() const {
    SnakeRenderer* renderer = snake ? snake->snakeRenderer.Get() : nullptr;
    if (renderer && renderer->overrideYPos && renderer->body) {
        return renderer->body.Get();
    }
    return &transform();
}

// ---- The rise -----------------------------------------------------------------------------

void SnakeMotor::Extend() {
    // isExtending stays set after the head has climbed its full length, so another press does not
    // start a second climb. Drop or Init clears it.
    if (isExtending || !HasParts() || !snake->settings) {
        return;
    }
    isExtending = true;
    const Settings::SnakeSettings& settings = *snake->settings;
    Transform& head = *snake->snakeRenderer->head;
    // The climb is relative and speed-based: the head rises by maxLength from where it stands, and
    // extendSpeed is a speed, not a duration. With linear easing, a length of 12 at speed 4 takes
    // 3 seconds.
    engine::TweenPositionY(head, settings.maxLength, settings.extendSpeed)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(settings.extendEasing)
        .SetLink(Attempt())
        .OnUpdate([this] { AttachPoint(); });
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySnakeGrowing();
    }
    snake->CallHook(&Snake::OnExtend, "OnExtend");
}

// Runs on each update of the climb and joins at most one waiting body point to the drawn line.
// With points at heights 2, 5 and 9 and the head at 5.5, the first two are joined in two calls and
// segmentIndex becomes 2. The last point is never joined, however high the head gets.
void SnakeMotor::AttachPoint() {
    if (!HasParts()) {
        return;
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    Transform& head = *renderer.head;
    if (levelManager && levelManager->levelIndex <= 0) {
        if (UI::TutorialManager* tutorial = UI::TutorialManager::Instance()) {
            tutorial->UpdateColor(head);
        }
    }
    int count = static_cast<int>(snakePoints.size());
    if (segmentIndex < count - 1) {
        Transform* point = snakePoints[static_cast<size_t>(segmentIndex)].Get();
        if (point && point->position().y < head.position().y) {
            // Hangs each point under the one below it, so that in the fall Move has to tween only
            // one point and the points joined above it come along.
            if (segmentIndex > 0) {
                point->SetParent(snakePoints[static_cast<size_t>(segmentIndex - 1)].Get(), true);
            }
            renderer.Insert(static_cast<int>(renderer.currentPoints.size()) - 1, point);
            generatedSegments.emplace_back(point);
            ++segmentIndex;
            if (renderer.jointPrefab) {
                // The joint is made before the next body point is parented here, which makes it
                // the first child. ReachedPoint destroys child 0 and relies on that order.
                if (engine::GameObject* joint = engine::Instantiate(*renderer.jointPrefab, point)) {
                    joint->transform().SetLocalPosition({0, 0, 0});
                }
            }
        }
    }
}

// ---- The fall -----------------------------------------------------------------------------

void SnakeMotor::Drop() {
    if (!HasParts()) {
        return;
    }
    ++moveCount;
    isExtending = false;
    headResting = false;
    Transform& head = *snake->snakeRenderer->head;
    // The climb has to end before the length is measured, and its tween would otherwise compete
    // with the path that Move gives the head.
    engine::Tweens().KillTweensOf(&head, false);
    currentLength = Distance2D(*BaseTransform(), head);
    // During the rise this counted joined points; from here on it counts the steps of the fall.
    segmentIndex = 0;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("snake_release",
                              {{"character", snake->name()}, {"length", Rounded(currentLength)}});
    }
    if (UI::TutorialManager* tutorial = UI::TutorialManager::Instance()) {
        tutorial->HideTutorial();
    }
    Move();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSnakeGrowing();
    }
    snake->CallHook(&Snake::OnDrop, "OnDrop");
}

// Finds a point on a quadratic Bezier curve by interpolating three times. From (0, 4) by way of
// (3, 4) to (3, 0), t = 0.5 gives (1.5, 4) and (3, 2), and halfway between those lies (2.25, 3).
Vector3 SnakeMotor::GetPoints(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = engine::Clamp01(t);
    return Vector3::Lerp(Vector3::Lerp(p0, p1, t), Vector3::Lerp(p1, p2, t), t);
}

// Samples the curve at kPathSteps even steps of t and leaves out t = 0, which is where the moving
// object already stands. With `replace` off the samples are added to those held, so where two
// curves meet the shared point appears only once.
void SnakeMotor::BuildPath(std::vector<Vector3>& path, Vector3 p0, Vector3 p1, Vector3 p2,
                           bool replace) {
    if (replace) {
        path.clear();
    }
    for (int i = 1; i <= kPathSteps; ++i) {
        path.push_back(GetPoints(p0, p1, p2, static_cast<float>(i) / kPathSteps));
    }
}

void SnakeMotor::AddSegmentPath(Vector3 p0, Vector3 p1, Vector2 p2) {
    BuildPath(segmentPath, p0, p1, p2, true);
}

void SnakeMotor::AddSegmentPath(Vector3 p0, Vector3 p1, Vector2 p2, Vector3 p3, Vector3 p4) {
    BuildPath(segmentPath, p0, p1, p2, true);
    BuildPath(segmentPath, p2, p3, p4, false);
}

void SnakeMotor::AddHeadPath(Vector3 p0, Vector3 p1, Vector2 p2) {
    BuildPath(headPath, p0, p1, p2, true);
}

void SnakeMotor::AddHeadPath(Vector3 p0, Vector3 p1, Vector2 p2, Vector3 p3, Vector3 p4) {
    BuildPath(headPath, p0, p1, p2, true);
    BuildPath(headPath, p2, p3, p4, false);
}

// Lays one stretch of the body over the next corner; the head's finished tween calls it again
// until the length or the corners run out. A length of 5 over corners 2 apart leaves 3, then 1,
// and the third step ends halfway along its stretch. Body point k belongs to corner k + 2, because
// the corner list begins with the tail and the character, so pointIndex runs 2 ahead of
// segmentIndex.
void SnakeMotor::Move() {
    if (!HasParts()) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySnakeFolding();
    }
    if (!levelManager) {
        return;
    }
    if (levelManager->points.size() < 3 || snakePoints.empty()) {
        // No corner ahead to fall over: the fall ends where the head is, so the attempt is
        // judged instead of waiting for a step that never comes.
        OnDropComplete();
        return;
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    const Settings::SnakeSettings& settings = MotionSettings();
    const auto& P = levelManager->points;
    int last = static_cast<int>(P.size()) - 1;
    // Index 0 has no corner before it and an index past the list has none ahead, so the fall ends
    // and is judged where the head is.
    if (pointIndex < 1 || pointIndex > last) {
        OnDropComplete();
        return;
    }
    segmentIndex = std::min(segmentIndex, static_cast<int>(snakePoints.size()) - 1);
    Transform* moving = snakePoints[static_cast<size_t>(segmentIndex)].Get();
    Transform* previousCorner = P[static_cast<size_t>(pointIndex - 1)].Get();
    Transform* nextCorner = P[static_cast<size_t>(pointIndex)].Get();
    if (!moving || !previousCorner || !nextCorner) {
        return;
    }
    rotationOrigin = previousCorner;
    rotationTarget = renderer.eyes;
    Transform& M = *moving;
    currentMovingPoint = &M;
    Transform& head = *renderer.head;

    Transform& from = segmentIndex == 0 ? *renderer.body : *previousCorner;
    float d = Distance2D(from, *nextCorner);
    Vector2 prev = previousCorner->position().xy();
    Vector2 next = nextCorner->position().xy();
    // Kept because the branches below reduce currentLength, while the path over a drop needs the
    // length from before this step.
    float lengthBefore = currentLength;

    Vector3 segmentEnd;
    Vector3 headEnd;
    if (currentLength >= d) {
        // The rest of the body reaches the corner and stands upright on it.
        currentLength -= d;
        segmentEnd = nextCorner->position();
        // What is left still stands, so the head ends that far above the corner: with 3 left over
        // a corner at height 1, it ends at 4.
        headEnd = {next.x, next.y + currentLength, 0};
    } else {
        // The body is too short for this stretch and ends part of the way along it: 1.5 left over
        // a distance of 2 gives 0.75.
        float fraction = d > 0 ? currentLength / d : 0;
        segmentEnd = headEnd = Vector3(Vector2::Lerp(prev, next, fraction));
        currentLength = 0;
    }

    LevelPoints* level = levelManager->level.Get();
    Transform* lastTarget =
        level && !level->levels.empty() ? level->levels.back().targetPoint.Get() : nullptr;
    // snakePointTargetRange equals the number of targets only when the last target's corners are
    // in the list. With that target at x = 20 and 1.5 left, the head ends at 21.5. With a boss
    // present the upright end worked out above stands.
    if (pointIndex >= last && currentLength > 0 && lastTarget &&
        snakePointTargetRange == static_cast<int>(level->levels.size()) &&
        !levelManager->currentBoss) {
        // Past the last target the rest of the body lies flat beyond it.
        Vector2 t = lastTarget->position().xy();
        segmentEnd = headEnd = {t.x + currentLength, t.y, 0};
    }

    Vector3 start = M.position();
    Vector3 headStart = head.position();
    // A fall of 0.05 or less counts as level ground and, like a climb, takes the single curve of
    // the other branch.
    if (prev.y > next.y && prev.y - next.y > 0.05f) {
        // A drop: swing over at the height of the upper corner, then fall to the end.
        float step = std::min(lengthBefore, d);
        float xs = prev.x + step;
        float xh = headStart.x + step;
        // The height at which the head passes from the first curve to the second. With the head at
        // 9, a stretch of 3 and 4 still left after it, that is 6; with less than a full stretch
        // left, it is the height of the upper corner.
        float w = currentLength >= d ? headStart.y - d : prev.y;
        AddSegmentPath(start, {xs, start.y, 0}, {xs, prev.y}, {xs, segmentEnd.y, 0}, segmentEnd);
        AddHeadPath(headStart, {xh, headStart.y, 0}, {xh, w}, {xh, headEnd.y, 0}, headEnd);
    } else {
        // The bend lies straight above the end, at the starting height, which gives a toppling
        // arc: from (0, 4) to (4, 0) it is at (4, 4).
        AddSegmentPath(start, {segmentEnd.x, start.y, 0}, segmentEnd.xy());
        AddHeadPath(headStart, {headEnd.x, headStart.y, 0}, headEnd.xy());
    }

    // Another step needs both length left and a corner beyond this one. Only the head's tween
    // carries the completion call, so Move runs once per step. The last step moves the head alone
    // and leads to OnDropComplete.
    if (currentLength > 0 && pointIndex < last) {
        engine::TweenPath(M, segmentPath, settings.moveSpeed, 10)
            .SetSpeedBased()
            .SetEase(settings.moveEasing)
            .SetLink(Attempt());
        engine::TweenPath(head, headPath, settings.moveSpeed, 10)
            .SetSpeedBased()
            .SetEase(settings.moveEasing)
            .SetLink(Attempt())
            .OnComplete([this] { Move(); });
    } else {
        engine::TweenPath(head, headPath, settings.moveSpeed, 10)
            .SetSpeedBased()
            .SetEase(settings.moveEasing)
            .SetLink(Attempt())
            .OnUpdate([this] { RotateHead(); })
            .OnComplete([this] { OnDropComplete(); });
    }
    // Both indexes now stand one past the step just started. The next Move needs that, and so do
    // StopHeadMovement and the choice of the first corner for a pull-back.
    ++pointIndex;
    ++segmentIndex;
}

// Ends the fall, either from the last tween or straight from Move when there is nothing to fall
// over. The face is laid along the ground, and judging waits for a short delayed call, so the
// OnGroundHit hook runs before the result is known.
void SnakeMotor::OnDropComplete() {
    if (!HasParts()) {
        return;
    }
    headResting = true;
    SnakeRenderer& renderer = *snake->snakeRenderer;
    renderer.eyes->SetRotation(engine::Quaternion::Euler(0, 0, -90));
    Vector3 head = renderer.head->position();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("snake_rest", {{"character", snake->name()},
                                             {"head", {Rounded(head.x), Rounded(head.y)}}});
    }
    snake->CallHook(&Snake::OnGroundHit, "OnGroundHit");
    engine::Tweens()
        .DelayedCall(
            0.1f, [this] { Dropped(); }, true)
        .SetLink(Attempt());
}

// Turns the eyes so that their up axis runs from rotationOrigin to rotationTarget. During a
// pull-back ReachedPoint sets the origin to the corner the head is heading for next, so the face
// keeps pointing away from it while it is drawn back.
void SnakeMotor::RotateHead() {
    Transform* from = rotationOrigin.Get();
    Transform* towards = rotationTarget.Get();
    if (!from || !towards || !HasParts()) {
        return;
    }
    origin = from->position();
    target = towards->position();
    direction = (target - origin).Normalized();
    snake->snakeRenderer->eyes->SetRotation(
        engine::Quaternion::LookRotation(Vector3::Forward(), direction));
}

// Copies only the position, so the rotation set by RotateHead or OnDropComplete is kept.
void SnakeMotor::MoveHead() {
    if (eyesAttachedPoint && snake && snake->snakeRenderer && snake->snakeRenderer->eyes) {
        snake->snakeRenderer->eyes->SetPosition(eyesAttachedPoint->position());
    }
}

// Stops the head and the body point moving with it, leaving both indexes as they are. Does nothing
// when no tween is moving the head.
void SnakeMotor::StopHeadMovement() {
    if (!snake || !snake->snakeRenderer) {
        return;
    }
    Transform* head = snake->snakeRenderer->head.Get();
    if (!head || !engine::Tweens().IsTweening(head)) {
        return;
    }
    engine::Tweens().KillTweensOf(head, false);
    // The step under way has already advanced segmentIndex, so the point that moves is the
    // one the step took, not the one at segmentIndex.
    if (Transform* moving = currentMovingPoint.Get()) {
        engine::Tweens().KillTweensOf(moving, false);
    }
}

// ---- Set-up -------------------------------------------------------------------------------

void SnakeMotor::Init() {
    if (!levelManager) {
        levelManager = LevelManager::Instance();
    }
    isExtending = false;
    // Comes before the parts are placed, so that nothing started in the last attempt moves them
    // afterwards.
    BeginAttempt();
    if (!HasParts()) {
        return;
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    if (Transform* head = renderer.head.Get()) {
        // Child 0 of the head is kept. Going from the end means a removal cannot shift the
        // children still to be visited.
        for (int i = head->childCount() - 1; i >= 1; --i) {
            engine().Destroy(&head->GetChild(i)->gameObject());
        }
    }
    if (Transform* tail = renderer.tail.Get()) {
        for (Transform* child : tail->children()) {
            engine().Destroy(&child->gameObject());
        }
    }
    SetupLists();
}

// Rebuilds the corner list in the order the other phases count on: the tail, the character, then
// the corners ahead. targetIndex, and targetHitPos for later targets, must be set beforehand,
// because the call to ResetSnakePoints places the character by them.
void SnakeMotor::SetupLists() {
    if (!levelManager || !HasParts()) {
        return;
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    auto& P = levelManager->points;
    P.clear();
    P.emplace_back(renderer.tail.Get());
    P.emplace_back(&renderer.transform());
    LevelPoints* level = levelManager->level ? levelManager->level.Get() : LevelPoints::Instance();
    if (!level) {
        return;
    }
    int targetCount = static_cast<int>(level->levels.size());
    if (targetCount > 0) {
        targetIndex = std::clamp(targetIndex, 0, targetCount - 1);
        // Takes in the current target and up to three more. Of 10 targets, index 2 gives an end of
        // 6, so targets 2 to 5 add corners; index 8 gives 10, so only 8 and 9 do.
        snakePointTargetRange = std::min(targetIndex + 4, targetCount);
        for (int i = targetIndex; i < snakePointTargetRange; ++i) {
            for (const auto& point : level->levels[static_cast<size_t>(i)].points) {
                P.push_back(point);
            }
        }
        Transform* current = level->levels[static_cast<size_t>(targetIndex)].targetPoint.Get();
        TargetSections* sections =
            current ? current->gameObject().GetComponent<TargetSections>() : nullptr;
        if (sections && !sections->isBossTarget && !sections->specialTarget) {
            P.emplace_back(current);
        }
        if (renderer.overrideYPos) {
            P[1] = &transform();
        }
    }
    currentStartPoint = targetIndex <= 0 || targetCount == 0
                            ? level->startPoint
                            : level->levels[static_cast<size_t>(targetIndex - 1)].targetPoint;
    if (targetCount > 0) {
        Transform* current = level->levels[static_cast<size_t>(targetIndex)].targetPoint.Get();
        if (currentTargetPoint.Get() != current) {
            currentTargetPoint = current;
            targetSections =
                current ? current->gameObject().GetComponent<TargetSections>() : nullptr;
            if (targetSections) {
                targetSections->Init();
            }
        }
    }
    if (targetSections) {
        targetSections->Init();
        targetSections->ShowTarget();
    }
    ResetSnakePoints();
    if (snake->snakeController) {
        snake->snakeController->released = false;
    }
}

// Stands the character at its start and stacks one body point per corner above it, as high as the
// distance along the corners. From a base at height 1, stretches of 2, 3 and 1.5 put the points at
// 3, 6 and 7.5. Without a pool there are no points, and Move ends the fall at once. The level
// manager and the parts are used unchecked, so a caller must have them.
void SnakeMotor::ResetSnakePoints() {
    currentLength = 0;
    // The first target is thrown at from the level's start point, later ones from where the head
    // came down on the last hit.
    if (targetIndex <= 0) {
        if (currentStartPoint) {
            transform().SetPosition(currentStartPoint->position());
        }
    } else {
        transform().SetPosition(Vector3(targetHitPos));
    }
    // Corners 0 and 1 are the tail and the character, so the first step of a fall aims at corner
    // 2.
    pointIndex = 2;
    segmentIndex = 0;
    isGoingBack = false;
    SnakeRenderer& renderer = *snake->snakeRenderer;
    eyesAttachedPoint = renderer.head;
    SnakeSegmentPool* pool = snake->snakeSegmentPool.Get();
    if (pool) {
        pool->ResetSegments();
    }
    snakePoints.clear();

    const auto& P = levelManager->points;
    Transform* base = BaseTransform();
    float y = base->position().y;
    float x = transform().position().x;
    for (size_t i = 2; i < P.size(); ++i) {
        Transform* from =
            (i - 1 == 1 && renderer.overrideYPos) ? renderer.body.Get() : P[i - 1].Get();
        Transform* corner = P[i].Get();
        if (from && corner) {
            y += Distance2D(*from, *corner);
        }
        if (!pool) {
            continue;
        }
        engine::GameObject* segment = pool->GetSegment(static_cast<int>(i));
        segment->SetActive(true);
        segment->transform().SetPosition({x, y, 0});
        // A point used before may still carry a child, such as a joint from an earlier rise.
        if (segment->transform().childCount() > 0) {
            engine().Destroy(&segment->transform().GetChild(0)->gameObject());
        }
        snakePoints.emplace_back(&segment->transform());
    }
    generatedSegments.clear();
    // The rise attaches each of these once; room now keeps the rise from allocating.
    generatedSegments.reserve(snakePoints.size());
    // An arrival or the end of a pull-back runs after this frame's per-frame hook: draw the
    // standing body and put the face on its head now, or this frame shows a headless stub
    // where the body was.
    renderer.Draw();
    MoveHead();
}

// ---- Judging ------------------------------------------------------------------------------

void SnakeMotor::Dropped() {
    // Only the main character is judged; another one stays as it fell.
    if (!HasParts() || !snake->isMainSnake || !levelManager) {
        return;
    }
    LevelPoints* level = levelManager->level.Get();
    if (!level) {
        return;
    }
    HitResult rating = HitResult::Fail;
    bool found = false;
    // Tries the current target and then the later ones until one reports a hit, so a long throw
    // can pass over targets. With target 1 current and a hit on target 3, targetIndex becomes 3.
    for (int i = targetIndex; i < static_cast<int>(level->levels.size()) && !found; ++i) {
        Transform* point = level->levels[static_cast<size_t>(i)].targetPoint.Get();
        TargetSections* sections =
            point ? point->gameObject().GetComponent<TargetSections>() : nullptr;
        if (!sections || sections->isHidden) {
            continue;
        }
        rating = sections->Hit();
        found = rating != HitResult::Fail;
        // Only a hit moves the current target on: after a miss the same target is thrown at
        // again, even when later targets are in view.
        if (!found) {
            continue;
        }
        // A boss hit but not yet defeated leaves the current target unchanged. Once it is defeated
        // the character is parented to it, and OnLevelCompleted later takes its height from that
        // parent.
        if (!sections->isBossTarget) {
            currentTargetPoint = point;
            targetSections = sections;
            targetIndex = i;
        } else if (sections->defeated) {
            currentTargetPoint = point;
            targetSections = sections;
            targetIndex = i;
            transform().SetParent(point, true);
        }
    }
    Vector3 head = snake->snakeRenderer->head->position();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("judgement", {{"target", targetIndex},
                                            {"rating", ToString(rating)},
                                            {"head", {Rounded(head.x), Rounded(head.y)}}});
    }
    SnakeEvents& events = *snake->snakeEvents;
    if (!found) {
        events.Raise(events.OnTargetMissed, "OnTargetMissed");
        // The listeners have run by now and may have begun the pull-back; this replaces the flat
        // pose given when the head came to rest.
        RotateHead();
        return;
    }
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) {
        if (rating == HitResult::Perfect) {
            haptics->Perfect();
        } else if (rating == HitResult::Great) {
            haptics->Great();
        } else {
            haptics->Good();
        }
    }
    TargetSections* current = targetSections.Get();
    if (!current || !current->isBossTarget) {
        events.Raise(events.OnTargetHit, "OnTargetHit");
        snake->snakeRenderer->CreateMovingBodyConnector();
        return;
    }
    if (current->defeated) {
        // Stays set through the travel, where ReachedPoint reads it to let the boss die, until the
        // level is completed or failed.
        defeatedBoss = true;
        events.Raise(events.OnTargetHit, "OnTargetHit");
        return;
    }
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->AddScore(rating);
    }
    int count = static_cast<int>(levelManager->points.size());
    // Picks the first corner of the pull-back. After two steps pointIndex is 4 and segmentIndex is
    // 2. Normally the head goes back to corner 2, where the last step began. With length left
    // over, or no corner left in the list, it goes to corner 3 first, the one that step aimed at.
    if (currentLength > 0) {
        pointIndex -= 1;
    } else if (pointIndex < count) {
        pointIndex = segmentIndex;
    } else {
        pointIndex -= 1;
    }
    snake->CallHook(&Snake::OnRetractStart, "OnRetractStart");
    engine::Tweens()
        .DelayedCall(
            0.3f, [this] { Retract(); }, true)
        .SetLink(Attempt());
}

void SnakeMotor::MoveProgressBar(int _targetsPassed) {
    UI::GameplayUI* gameplay = snake->isMainSnake ? UI::GameplayUI::Instance() : nullptr;
    if (UI::ProgressBar* bar = gameplay ? gameplay->progressBar.Get() : nullptr) {
        bar->Move(_targetsPassed);
    }
}

void SnakeMotor::OnTargetHit() {
    Transform* hit = currentTargetPoint.Get();
    if (!HasParts() || !hit) {
        return;
    }
    // From here pointIndex counts entries of the renderer's currentPoints, no longer corners of
    // the level.
    pointIndex = 1;
    // The next start keeps the head's x and takes the target's height: a head at x = 7.3 on a
    // target at (7, 1) gives (7.3, 1).
    targetHitPos = {snake->snakeRenderer->head->position().x, hit->position().y};
    if (UI::ScoreManager* score = UI::ScoreManager::Instance(); score && targetSections) {
        score->AddScore(targetSections->result);
    }
    if (snake->isMainSnake) {
        if (CollectiblesManager* crystals = CollectiblesManager::Instance()) {
            crystals->Get(targetIndex);
        }
        if (ExtraLifeManager* life = ExtraLifeManager::Instance();
            life && life->HasExtraLifeOffer(targetIndex)) {
            life->Get();
        }
    }
    engine::Tweens().DelayedCall(0.2f, [this] { MoveOnToNextStartPos(); }).SetLink(Attempt());
}

// ---- Travel -------------------------------------------------------------------------------

void SnakeMotor::MoveOnToNextStartPos() {
    if (!HasParts()) {
        return;
    }
    // The camera stops following during the travel; ReachedPoint turns it on again once the next
    // target is set up.
    if (levelManager && levelManager->camController) {
        levelManager->camController->SetFollowCamera(false);
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    if (pointIndex >= static_cast<int>(renderer.currentPoints.size())) {
        return;
    }
    Transform* next = renderer.currentPoints[static_cast<size_t>(pointIndex)].Get();
    if (!next) {
        return;
    }
    const Settings::SnakeSettings& settings = MotionSettings();
    engine::TweenPosition(*renderer.tail, next->position(), settings.moveSpeed)
        .SetSpeedBased()
        .SetEase(settings.moveEasing)
        .SetLink(Attempt())
        .OnComplete([this] { ReachedPoint(true); });
}

// Handles the end of one stretch, of the tail going forward or of the head going back. Going
// forward, pointIndex stays at 1 while the points reached are removed: a line of 5 entries loses
// 3, and with 2 left the tail's next stop is the arrival. Going back, pointIndex counts down until
// it is below 2.
void SnakeMotor::ReachedPoint(bool _isGoingForward) {
    if (!HasParts()) {
        return;
    }
    SnakeRenderer& renderer = *snake->snakeRenderer;
    auto& points = renderer.currentPoints;
    if (_isGoingForward) {
        LevelPoints* level = levelManager ? levelManager->level.Get() : nullptr;
        int targetCount = level ? static_cast<int>(level->levels.size()) : 0;
        if (pointIndex < static_cast<int>(points.size()) - 1) {
            Transform* point = points[static_cast<size_t>(pointIndex)].Get();
            if (point && point->childCount() > 0 && renderer.jointPrefab) {
                engine().Destroy(&point->GetChild(0)->gameObject());
            }
            renderer.Remove(point);
            Transform* moving = renderer.movingBody.Get();
            // After the removal the same index names the next point, so this is not the point just
            // taken out.
            Transform* following = points[static_cast<size_t>(pointIndex)].Get();
            if (moving && following) {
                Vector3 next = following->position();
                Vector3 up = (next - moving->position()).Normalized();
                moving->SetRotation(engine::Quaternion::LookRotation(Vector3::Forward(), up));
                engine::TweenPosition(*moving, next, MotionSettings().moveSpeed)
                    .SetSpeedBased()
                    .SetEase(MotionSettings().moveEasing)
                    .SetLink(Attempt());
            }
            snake->CallHook(&Snake::OnMoveForwardStepComplete, "OnMoveForwardStepComplete");
            MoveOnToNextStartPos();
        } else if (targetIndex < targetCount - 1) {
            // Raised before Init, which picks the corners and the target by it. The target just
            // left is therefore found at targetIndex - 1 below.
            ++targetIndex;
            if (Transform* moving = renderer.movingBody.Get()) {
                engine::Tweens().KillTweensOf(moving, false);
                moving->SetRotation(engine::Quaternion::Euler(0, 0, -90));
            }
            Transform* left = level->levels[static_cast<size_t>(targetIndex - 1)].targetPoint.Get();
            if (TargetSections* sections =
                    left ? left->gameObject().GetComponent<TargetSections>() : nullptr) {
                sections->Hide();
            }
            levelManager->AdjustScreenAccordingToNextTarget(targetHitPos);
            transform().SetPosition(Vector3(targetHitPos));
            // The line is reset first, because Init goes on to draw the standing body through
            // ResetSnakePoints.
            renderer.Init();
            Init();
            if (levelManager->camController) {
                levelManager->camController->SetFollowCamera(true);
            }
            if (engine::Trace::IsOpen()) {
                engine::Trace::Record("snake_arrived", {{"target", targetIndex}});
            }
            MoveProgressBar(targetIndex);
        } else if (snake->isMainSnake) {
            if (Transform* moving = renderer.movingBody.Get()) {
                engine::Tweens().KillTweensOf(moving, false);
                moving->SetRotation(engine::Quaternion::Euler(0, 0, -90));
            }
            if (defeatedBoss) {
                transform().SetPosition(Vector3(targetHitPos));
                targetIndex = 0;
                if (Boss* boss = levelManager ? levelManager->currentBoss.Get() : nullptr) {
                    boss->Die();
                }
            }
            MoveProgressBar(targetCount);
            snake->snakeEvents->Raise(snake->snakeEvents->OnLevelCompleted, "OnLevelCompleted");
        }
        return;
    }

    // Corners are still left on the way back. From corner 3 the head is pulled to 2 and then to 1,
    // where this test fails and the character is stood up again below.
    if (pointIndex >= 2) {
        pointIndex = std::min(pointIndex, static_cast<int>(points.size()) - 1);
        Transform* point = points[static_cast<size_t>(pointIndex)].Get();
        if (point && point->childCount() > 0 && renderer.jointPrefab) {
            engine().Destroy(&point->GetChild(0)->gameObject());
        }
        if (points.size() >= 2) {
            renderer.Remove(points[points.size() - 2].Get());
        }
        if (levelManager && !levelManager->points.empty()) {
            const auto& P = levelManager->points;
            rotationOrigin =
                P[static_cast<size_t>(std::min(pointIndex - 1, static_cast<int>(P.size()) - 1))];
        }
        --pointIndex;
        snake->CallHook(&Snake::OnMoveBackwardStepComplete, "OnMoveBackwardStepComplete");
        Retract();
        return;
    }
    // The same target is thrown at again, so the corner list is kept and only the line and the
    // body points are rebuilt. Clearing `released` gives the player the next throw.
    renderer.Init();
    ResetSnakePoints();
    if (snake->snakeController) {
        snake->snakeController->released = false;
    }
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->FadeInScoreUI();
    }
    snake->CallHook(&Snake::OnContinue, "OnContinue");
}

// ---- Retraction ---------------------------------------------------------------------------

void SnakeMotor::Retract() {
    if (!HasParts() || !levelManager || levelManager->points.empty()) {
        return;
    }
    isGoingBack = true;
    const auto& P = levelManager->points;
    // Callers may leave an index outside the list. A miss judged before any step of the fall gives
    // 0, which pulls the head to the tail.
    pointIndex = std::clamp(pointIndex, 0, static_cast<int>(P.size()) - 1);
    Transform* destination = P[static_cast<size_t>(pointIndex)].Get();
    if (!destination) {
        return;
    }
    const Settings::SnakeSettings& settings = MotionSettings();
    engine::TweenPosition(*snake->snakeRenderer->head, destination->position(),
                          settings.pullBackSpeed)
        .SetSpeedBased()
        .SetEase(settings.moveEasing)
        .SetLink(Attempt())
        .OnUpdate([this] { RotateHead(); })
        .OnComplete([this] { ReachedPoint(false); });
}

// ---- Events -------------------------------------------------------------------------------

void SnakeMotor::ContinueAttempt() {
    // Has to come before Retract, which links its tween to the token current at that moment.
    BeginAttempt();
    Retract();
}

void SnakeMotor::OnTargetMissed() {
    if (!HasParts() || !snake->isMainSnake) {
        return;
    }
    // Set before the outcome is chosen, because a continued level starts its pull-back from this
    // index later. After two steps it is 2, the corner where the last step began.
    pointIndex = segmentIndex;
    // A miss fails the level only when its index is above 0. Otherwise the body is pulled back for
    // another try, and at the first target the tutorial is shown again.
    if (levelManager && levelManager->levelIndex > 0) {
        // A held extra life is spent instead of failing: it flies to the head and pulls back.
        if (ExtraLifeManager* life = ExtraLifeManager::Instance(); life && life->withExtraLife) {
            snake->snakeEvents->Raise(snake->snakeEvents->OnUseExtraLife, "OnUseExtraLife");
            life->Use();
            return;
        }
        snake->snakeEvents->Raise(snake->snakeEvents->OnLevelFailed, "OnLevelFailed");
        return;
    }
    snake->CallHook(&Snake::OnRetractStart, "OnRetractStart");
    Retract();
    if (targetIndex == 0) {
        if (UI::TutorialManager* tutorial = UI::TutorialManager::Instance()) {
            tutorial->Init();
            Vector3 at = transform().position();
            tutorial->ShowTutorial({at.x, at.y});
        }
    }
}

void SnakeMotor::OnLevelFailed() {
    defeatedBoss = false;
    if (!HasParts() || !snake->isMainSnake) {
        return;
    }
    // Linked to the attempt, so a continue within the 0.6 seconds, which renews the token, parts
    // this call from the new attempt.
    engine::Tweens()
        .DelayedCall(
            0.6f,
            [] {
                if (GameStateManager* manager = GameStateManager::Instance()) {
                    manager->ShowGameOver();
                }
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlayFailHit();
                }
            },
            true)
        .SetLink(Attempt());
}

void SnakeMotor::OnLevelContinued() {
    if (HasParts() && snake->isMainSnake) {
        ContinueAttempt();
    }
}

void SnakeMotor::OnLevelCompleted() {
    if (HasParts() && snake->isMainSnake) {
        // After a boss the character keeps its x and takes the height of its parent, or 0 without
        // one; otherwise it stands where the last hit was.
        if (defeatedBoss) {
            if (CollectiblesManager* crystals = CollectiblesManager::Instance()) {
                crystals->obtainedCrystal = true;
            }
            Transform* parent = transform().parent();
            transform().SetPosition(
                {transform().position().x, parent ? parent->position().y : 0, 0});
        } else {
            transform().SetPosition(Vector3(targetHitPos));
        }
        snake->snakeRenderer->Init();
        // Cleared before the level manager is told, so a set-up that follows begins at the first
        // target.
        targetIndex = 0;
        if (levelManager) {
            levelManager->OnLevelComplete();
        }
    }
    // Outside the check above, so the mark is cleared for a character that is not the main one
    // too.
    defeatedBoss = false;
}

}  // namespace Reachling
