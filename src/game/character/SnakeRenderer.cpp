/*
 * Draws a character's body as a line through an ordered list of transforms and keeps the optional
 * second line, the connector and the eye sprites in step with it. currentPoints holds the
 * transforms and linePoints their sampled positions; Init fills both, Insert and Remove edit both,
 * and Draw samples the transforms again and copies the result into the VectorLine. Awake has to
 * run before Init, because Init puts back the rest positions Awake recorded. A separate
 * LineRenderer shows either a plain three-point body or, after CreateMovingBodyConnector, the
 * two-point connector.
 */
#include "game/character/SnakeRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorLine.h"
#include "engine/render/VectorLineCanvas.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeGlowParticle.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/character/SnakeSettings.h"

namespace Reachling {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The engine layer the body lines draw on.
constexpr int kBodyLineLayer = 15;

// Any value other than 1 or 2 gives Fill, including the 0 that LineSetup passes when there are no
// settings.
engine::LineJoin JoinStyle(int corner) {
    switch (corner) {
        case 1:
            return engine::LineJoin::Weld;
        case 2:
            return engine::LineJoin::None;
        default:
            return engine::LineJoin::Fill;
    }
}

// The tween is keyed on the sprite's address, which is what lets Init cancel it with KillTweensOf.
// The lambdas hold the sprite by reference, so the sprite must be alive whenever the tween calls
// them. The handle is returned so that a caller can add a delay.
engine::TweenHandle FadeBodySprite(engine::SpriteRenderer& sprite, float alpha, float duration) {
    return engine::Tweens().To(
        &sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; },
        alpha, duration);
}

}  // namespace

// Records the local positions that Init later restores, so it has to see the parts before anything
// moves them.
void SnakeRenderer::Awake() {
    snake = GetComponent<Snake>();
    if (head) {
        headStartPosition = head->localPosition();
    }
    if (tail) {
        tailStartPosition = tail->localPosition();
    }
    CollectSpriteRenderers();
    col2D = GetComponentInChildren<engine::Collider2D>(true);
    // Each renderer that wakes overwrites this link, so the glow refers to the latest one.
    if (SnakeGlowParticle* glow = SnakeGlowParticle::Instance()) {
        glow->snakeRenderer = this;
    }
    if (lineRenderer) {
        lineRenderer->SetPositionCount(3);
    }
    // The connector is a child of movingBody but starts at the body's world position, so it keeps
    // that offset and is carried along when movingBody moves or turns.
    if (movingBody) {
        movingBodyLocalPos = movingBody->localPosition().xy();
        if (enableTailToBodyConnector && body) {
            engine::GameObject& object = engine().CreateObject("Connector", movingBody.Get());
            object.transform().SetPosition(body->position());
            connector = &object.transform();
        }
    }
    if (body) {
        bodyLocalPos = body->localPosition().xy();
    }
}

// Takes the direct children of eyes only, as a snapshot: sprites added later are missed until it
// runs again. A child may have no SpriteRenderer, so the loops over the list test each entry
// before using it.
void SnakeRenderer::CollectSpriteRenderers() {
    spriteRenderers.clear();
    if (!eyes) {
        return;
    }
    for (Transform* child : eyes->children()) {
        spriteRenderers.emplace_back(child->gameObject().GetComponent<engine::SpriteRenderer>());
    }
}

// The parts go back to their rest positions before any point is sampled, since LineSetup copies
// linePoints straight into the lines; sampling first would draw the pose of the last run.
void SnakeRenderer::Init() {
    if (eyes) {
        eyes->SetRotation(engine::Quaternion::Identity());
    }
    if (head) {
        head->SetLocalPosition(headStartPosition);
    }
    if (tail) {
        tail->SetLocalPosition(tailStartPosition);
    }
    // Without overrideYPos the body returns to its local origin and the position recorded in Awake
    // is not used.
    if (body) {
        body->SetLocalPosition(overrideYPos ? Vector3(bodyLocalPos) : Vector3());
    }
    if (movingBody) {
        movingBody->SetLocalPosition(Vector3(movingBodyLocalPos));
    }
    // The fade is killed before alpha is restored; a tween still running would write its own
    // falling value over the 1.
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            engine::Tweens().KillTweensOf(sprite, false);
            sprite->color.a = 1;
        }
    }

    linePoints.clear();
    line2Points.clear();
    currentPoints.clear();
    // The rise inserts a point for every body point it attaches.
    linePoints.reserve(MostPoints());
    line2Points.reserve(extraLine ? MostPoints() : 0);
    currentPoints.reserve(MostPoints());
    // The order sets the indices: tail 0, body 1, head 2. A missing part is skipped and the later
    // ones move down, so without a tail the body is 0.
    for (Transform* point : {tail.Get(), body.Get(), head.Get()}) {
        if (!point) {
            continue;
        }
        linePoints.push_back(point->position().xy());
        if (extraLine) {
            line2Points.push_back(point->position().xy() + line2PointOffset);
        }
        currentPoints.emplace_back(point);
    }
    if (extraLine && line2Eyes && eyes) {
        line2Eyes->SetPosition(Vector3(eyes->position().xy() + line2PointOffset));
        line2Eyes->SetRotation(eyes->rotation());
    }
    LineSetup();
    // Lets CreateMovingBodyConnector run once more for the new set-up.
    connectedToMovingBody = false;
    // Called last so that the hook finds points and lines already rebuilt. What it moves reaches
    // the line at the next Draw, which samples the transforms again.
    if (snake) {
        snake->CallHook(&Snake::OnReset, "OnReset");
    }
}

// Uses the larger of the segments held and the pool's quota: an empty pool with a quota of 20
// gives 3 + 20 = 23, and one grown to 25 segments gives 28. A negative quota counts as 0, as
// casting it to size_t would give a huge number. Without a pool the answer is 3.
size_t SnakeRenderer::MostPoints() const {
    // Tail, body and head, and every segment the pool can hand out.
    SnakeSegmentPool* pool = snake ? snake->snakeSegmentPool.Get() : nullptr;
    return 3 + (pool ? std::max(pool->segments.size(),
                                static_cast<size_t>(std::max(pool->maxQuantity, 0)))
                     : 0);
}

// Expects linePoints, and line2Points when extraLine is on, to be filled already, because the
// lines are drawn once here.
void SnakeRenderer::LineSetup() {
    // The main snake's body is drawn by the VectorLine, so its LineRenderer stays off until the
    // connector needs it. For other snakes its state is left alone.
    if (snake && snake->isMainSnake && lineRenderer) {
        lineRenderer->SetEnabled(false);
    }
    int corner = settings ? settings->corner : 0;
    float weld = settings ? settings->maxWeldDistance : 0;
    const size_t reservedPoints = MostPoints();
    // Every arrival sets the body up again; the lines of the last set-up are set up afresh
    // rather than destroyed and made anew, so an arrival allocates nothing for them.
    auto makeLine = [&](engine::Ref<engine::VectorLine>& slot, const char* name,
                        const std::vector<Vector2>& points) {
        // A reused line still carries the state of its last use, such as a colour faded to alpha
        // 0, so the settings below are written in both cases and not just on creation.
        engine::VectorLine* reused = slot.Get();
        engine::VectorLine& created =
            reused ? *reused : engine::VectorLine::Create(name, {}, width);
        // A fade of the last body must not reach the new one.
        engine::Tweens().KillTweensOf(&created, false);
        created.points = points;
        created.lineWidth = width;
        created.lineType = engine::LineType::Continuous;
        created.joins = JoinStyle(corner);
        created.color = engine::Color::White();
        created.overrideSorting = false;
        created.SetSharedMaterial(bodyMaterial);
        created.textureScale = bodyTextureScale;
        created.continuousTexture = true;
        created.maxWeldDistance = weld;
        // The line grows by a point for every body point the rise attaches.
        created.Reserve(reservedPoints);
        created.Draw();
        slot = &created;
        return &created;
    };
    makeLine(line, "Line1", linePoints);
    if (extraLine) {
        engine::VectorLine* second = makeLine(line2, "Line2", line2Points);
        // These come after makeLine because it resets the colour to white and turns
        // overrideSorting off. Order -5 places the second line behind whatever has a higher order
        // in the same layer.
        second->color = line2Color;
        second->overrideSorting = true;
        second->SetSortingLayerName("Snake");
        second->sortingOrder = -5;
    }
    // The canvas is shared, so the space and layer set here also hold for others that draw through
    // it. CreateMovingBodyConnector reads its sorting back from it.
    engine::VectorLineCanvas& canvas = engine::VectorLineCanvas::Shared(engine());
    canvas.space = engine::DrawSpace::World;
    canvas.SetSortingLayerName(settings ? settings->sortingLayer : "Snake");
    canvas.gameObject().SetLayer(kBodyLineLayer);
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetSortingLayerName("Snake");
        }
    }
}

// Positions are pulled from the transforms, so whoever moves a point need not tell this class, but
// Draw has to run after the movement for it to show. A point whose transform is gone keeps its
// last sampled position.
void SnakeRenderer::Draw() {
    UpdateConnector();
    if (line2Eyes && eyes) {
        line2Eyes->SetPosition(Vector3(eyes->position().xy() + line2PointOffset));
        line2Eyes->SetRotation(eyes->rotation());
    }
    // Taking the shorter length keeps the index valid in both lists.
    size_t count = std::min(linePoints.size(), currentPoints.size());
    for (size_t i = 0; i < count; ++i) {
        if (Transform* point = currentPoints[i].Get()) {
            linePoints[i] = point->position().xy();
            // line2Points gets its own bound because Insert adds to it only while line2 exists, so
            // it can be shorter than linePoints.
            if (extraLine && line2 && i < line2Points.size()) {
                line2Points[i] = linePoints[i] + line2PointOffset;
            }
        }
    }
    if (line) {
        // Copying with assign reuses the line's storage; LineSetup reserved room for the longest
        // body, so a growing body need not allocate here.
        line->points.assign(linePoints.begin(), linePoints.end());
        line->Draw();
    }
    if (extraLine && line2) {
        line2->points.assign(line2Points.begin(), line2Points.end());
        line2->Draw();
    }
}

// The index counts from the tail and is clamped to the list. With tail, body and head present, 2
// puts the item between body and head, 7 becomes 3 and lands after the head, and -1 becomes 0. The
// item must not be null, since its position is sampled at once to keep both lists the same length.
void SnakeRenderer::Insert(int _index, Transform* _item) {
    size_t index =
        static_cast<size_t>(std::clamp(_index, 0, static_cast<int>(currentPoints.size())));
    currentPoints.insert(currentPoints.begin() + static_cast<std::ptrdiff_t>(index),
                         engine::Ref<Transform>(_item));
    Vector2 position = _item->position().xy();
    linePoints.insert(linePoints.begin() + static_cast<std::ptrdiff_t>(index), position);
    if (extraLine && line2) {
        size_t index2 = std::min(index, line2Points.size());
        line2Points.insert(line2Points.begin() + static_cast<std::ptrdiff_t>(index2),
                           position + line2PointOffset);
    }
}

// Drops the first entry that refers to the transform; one that is not in the list changes nothing.
void SnakeRenderer::Remove(Transform* _item) {
    auto it = std::find(currentPoints.begin(), currentPoints.end(), engine::Ref<Transform>(_item));
    if (it == currentPoints.end()) {
        return;
    }
    currentPoints.erase(it);
    Vector2 position = _item->position().xy();
    if (auto p = std::find(linePoints.begin(), linePoints.end(), position); p != linePoints.end()) {
        linePoints.erase(p);
    }
    if (extraLine && line2) {
        if (auto p = std::find(line2Points.begin(), line2Points.end(), position + line2PointOffset);
            p != line2Points.end()) {
            line2Points.erase(p);
        }
    }
}

// Turns the LineRenderer from a three-point body into a single segment from connector to tail. The
// flag makes repeated calls harmless until the next Init, and without a connector, which Awake
// makes only when enabled, nothing happens.
void SnakeRenderer::CreateMovingBodyConnector() {
    if (!connector || connectedToMovingBody || !lineRenderer || !body || !tail) {
        return;
    }
    // Starts the connector at the body's present position; from here on movingBody carries it away
    // and the segment stretches towards the tail.
    connector->SetPosition(body->position());
    engine::VectorLineCanvas& canvas = engine::VectorLineCanvas::Shared(engine());
    // Taking the canvas's layer and order makes the segment sort together with the body line.
    lineRenderer->SetSortingLayerID(canvas.sortingLayerID());
    lineRenderer->sortingOrder = canvas.sortingOrder;
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, connector->position());
    lineRenderer->SetPosition(1, tail->position());
    lineRenderer->SetEnabled(true);
    connectedToMovingBody = true;
}

// The flag matters here: before the connector is set up, positions 0 and 1 of the LineRenderer
// belong to the head and the body.
void SnakeRenderer::UpdateConnector() {
    if (connectedToMovingBody && lineRenderer && lineRenderer->enabled() && connector && tail) {
        lineRenderer->SetPosition(0, connector->position());
        lineRenderer->SetPosition(1, tail->position());
    }
}

// The delay holds back all the fades. With a delay of 0.5 they start at about 0.5 s; the second
// line is clear at about 0.6, the sprites at 0.62 and the first line at 0.7, when the callback
// runs. The callback hangs on the first line's tween, so without a line it is not called.
void SnakeRenderer::FadeVectorLine(std::function<void()> _onFadeComplete, float _delay,
                                   bool _fadeSprites) {
    if (line) {
        engine::VectorLine& first = *line;
        engine::Tweens()
            .To(
                &first, [&first] { return first.color; },
                [&first](engine::Color c) { first.color = c; }, first.color.WithAlpha(0), 0.2f)
            .SetDelay(_delay)
            .SetLink(this)
            .OnStart([this] {
                // Started from OnStart so that the second line waits out the same delay as the
                // first.
                if (extraLine && line2) {
                    engine::VectorLine& second = *line2;
                    engine::Tweens().To(
                        &second, [&second] { return second.color; },
                        [&second](engine::Color c) { second.color = c; }, second.color.WithAlpha(0),
                        0.1f);
                }
            })
            .OnComplete([this, done = std::move(_onFadeComplete), faded = line,
                         fadedSecond = extraLine ? line2 : engine::Ref<engine::VectorLine>()] {
                if (done) {
                    done();
                }
                // Only the lines this fade faded: a set-up since then has lines of its own.
                DestroyFadedLines(faded, fadedSecond);
            });
    }
    if (_fadeSprites) {
        for (auto& ref : spriteRenderers) {
            if (engine::SpriteRenderer* sprite = ref.Get()) {
                FadeBodySprite(*sprite, 0, 0.12f).SetDelay(_delay);
            }
        }
    }
}

void SnakeRenderer::DestroyFadedLines(engine::Ref<engine::VectorLine> faded,
                                      engine::Ref<engine::VectorLine> fadedSecond) {
    // An empty second ref, passed when extraLine is off, fails the first test and leaves line2
    // alone.
    if (faded && faded == line) {
        engine::VectorLine::Destroy(line);
    }
    if (fadedSecond && fadedSecond == line2) {
        engine::VectorLine::Destroy(line2);
    }
}

void SnakeRenderer::DestroyVectorLines() {
    engine::VectorLine::Destroy(line);
    if (extraLine) {
        engine::VectorLine::Destroy(line2);
    }
}

void SnakeRenderer::EnableLineRenderer(bool _enabled) {
    if (lineRenderer) {
        lineRenderer->SetEnabled(_enabled);
    }
}

void SnakeRenderer::EnableSpriteRenderers(bool _enabled) {
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetEnabled(_enabled);
        }
    }
}

void SnakeRenderer::EnableCollider(bool _enable) {
    if (col2D) {
        col2D->SetEnabled(_enable);
    }
}

// Needs all three parts; if one is missing, the positions set earlier stay. The order is head,
// body, tail, the reverse of linePoints.
void SnakeRenderer::UpdateLineRendererPoints() {
    if (head && body && tail) {
        UpdateLineRendererPoints(head->position(), body->position(), tail->position());
    }
}

void SnakeRenderer::UpdateLineRendererPoints(Vector3 _p1, Vector3 _p2, Vector3 _p3) {
    if (!lineRenderer) {
        return;
    }
    // The count is set again on each call because the connector leaves it at 2.
    lineRenderer->SetPositionCount(3);
    lineRenderer->SetPosition(0, _p1);
    lineRenderer->SetPosition(1, _p2);
    lineRenderer->SetPosition(2, _p3);
}

void SnakeRenderer::UpdateLineRendererComponent() {
    if (!lineRenderer) {
        return;
    }
    lineRenderer->SetSharedMaterial(bodyMaterial);
    lineRenderer->SetWidth(width);
    UpdateLineRendererPoints();
    // The list is still empty if Awake has not run, so collecting here lets this be called on an
    // object that has not woken yet.
    if (spriteRenderers.empty()) {
        CollectSpriteRenderers();
    }
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetSortingLayerID(lineRenderer->sortingLayerID());
        }
    }
}

// The plain update runs first and gives the sprites the LineRenderer's current layer; the named
// layer then replaces it on both.
void SnakeRenderer::UpdateLineRendererComponent(const std::string& _layerName) {
    UpdateLineRendererComponent();
    if (!lineRenderer) {
        return;
    }
    lineRenderer->SetSortingLayerName(_layerName);
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetSortingLayerName(_layerName);
        }
    }
}

// The order is raised by the same 100 on line and sprites, so their order among themselves is
// kept: 0 and 1 become 100 and 101. The raise adds up, so a second call gives 200 and 201.
void SnakeRenderer::SetupLineRendererUI() {
    if (lineRenderer) {
        lineRenderer->SetSortingLayerName("UI Element");
        lineRenderer->sortingOrder += 100;
    }
    if (spriteRenderers.empty()) {
        CollectSpriteRenderers();
    }
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetSortingLayerName("UI Element");
            sprite->sortingOrder += 100;
        }
    }
}

// Replaces the whole colour, alpha included, so a sprite faded earlier takes the alpha of the
// given colour.
void SnakeRenderer::SetStoreItemColor(engine::Color _color) {
    if (lineRenderer) {
        lineRenderer->SetColor(_color);
    }
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->color = _color;
        }
    }
}

// The start colour goes clear at once and only the end colour is tweened, over 0.2 s, alongside
// the sprites. The callback belongs to that tween: without a LineRenderer the sprites still fade
// but it is not called.
void SnakeRenderer::FadeLineRenderer(std::function<void()> _onFadeComplete) {
    if (lineRenderer) {
        engine::LineRenderer& renderer = *lineRenderer;
        renderer.startColor = engine::Color::Clear();
        engine::Tweens()
            .To(
                &renderer, [&renderer] { return renderer.endColor; },
                [&renderer](engine::Color c) { renderer.endColor = c; },
                renderer.endColor.WithAlpha(0), 0.2f)
            .OnComplete([done = std::move(_onFadeComplete)] {
                if (done) {
                    done();
                }
            });
    }
    for (auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            FadeBodySprite(*sprite, 0, 0.2f);
        }
    }
}

// Sets x and z to 0 as well as changing y; Init brings back the recorded position.
void SnakeRenderer::SetTailLocaPosition(float _y) {
    if (tail) {
        tail->SetLocalPosition({0, _y, 0});
    }
}

}  // namespace Reachling
