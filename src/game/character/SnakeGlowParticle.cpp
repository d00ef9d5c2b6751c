/*
 * Keeps a chain of child objects lying on the character's drawn line, for the particle flow to
 * follow. ToggleGlow rebuilds the chain from nothing, and LateUpdate then matches its length and
 * positions to the line each frame. Both read the renderer's line points backwards, so child 0 is
 * at the head end.
 */
#include "game/character/SnakeGlowParticle.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/SnakeRenderer.h"

namespace Reachling {

void SnakeGlowParticle::Awake() {
    Accessible<SnakeGlowParticle>::Awake();
    if (!snakeGlowParticles) {
        snakeGlowParticles = GetComponent<engine::ParticleSystem>();
    }
    if (!pathFlow) {
        pathFlow = GetComponent<engine::ParticlePathFlow>();
    }
}

void SnakeGlowParticle::ToggleGlow(bool _enabled) {
    isEnabled = _enabled;
    // At once, not at the end of the frame: the new path must not run through the old one.
    const engine::Transform::ChildList& children = transform().children();
    // Copied first, because destroying a child at once changes the list being walked.
    std::vector<engine::Transform*> old(children.begin(), children.end());
    for (engine::Transform* child : old) {
        engine().DestroyImmediate(&child->gameObject());
    }
    engine::ParticleSystem* particles = snakeGlowParticles.Get();
    engine::ParticlePathFlow* flow = pathFlow.Get();
    if (!isEnabled) {
        if (flow) {
            flow->SetFlowing(false);
        }
        if (particles && particles->isPlaying()) {
            particles->Stop();
        }
        return;
    }
    if (particles && !particles->isPlaying()) {
        particles->Play();
    }
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (renderer && renderer->head) {
        transform().SetPosition(renderer->head->position());
    }
    if (renderer) {
        for (size_t i = renderer->linePoints.size(); i-- > 0;) {
            AddPathChild(renderer->linePoints[i]);
        }
    }
    if (flow) {
        flow->updatePathContinuously = true;
        flow->SetFlowing(true);
    }
}

void SnakeGlowParticle::AddPoint() {
    if (isEnabled) {
        AddPathChild(transform().position().xy());
    }
}

void SnakeGlowParticle::AddPathChild(engine::Vector2 at) {
    engine::GameObject& point = engine().CreateObject("Path", &transform());
    point.transform().SetPosition({at.x, at.y, 0});
}

void SnakeGlowParticle::LateUpdate() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    // The check on isEnabled also lets the first loop below end: AddPoint adds nothing while the
    // glow is off, so the child count would never catch up.
    if (!isEnabled || !renderer) {
        return;
    }
    const std::vector<engine::Vector2>& points = renderer->linePoints;
    // One path point per line point: the body gains points as it rises and loses them as it
    // travels, and nothing else keeps the two in step.
    while (static_cast<size_t>(transform().childCount()) < points.size()) {
        AddPoint();
    }
    while (static_cast<size_t>(transform().childCount()) > points.size()) {
        // Has to take effect at once, since the loop tests the child count again straight away.
        engine().DestroyImmediate(
            &transform().GetChild(transform().childCount() - 1)->gameObject());
    }
    size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        // With 4 line points, child 0 takes point 3 and child 3 takes point 0.
        engine::Vector2 p = points[count - 1 - i];
        transform().GetChild(static_cast<int>(i))->SetPosition({p.x, p.y, 0});
    }
}

}  // namespace Reachling
