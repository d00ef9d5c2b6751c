/*
 * Plays a pickup's exit: it jumps to the snake's column, rises over the head, fades out and
 * destroys its own object. The two tweens are chained through their completion callbacks, which
 * hold Refs because the object may vanish in between.
 */
#include "game/progress/CollectibleAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelManager.h"

namespace Reachling {

void CollectibleAnimator::Animate(int /*_quantity*/) {
    engine::SpriteRenderer* renderer = sprite.Get();
    if (renderer) {
        renderer->SetSortingLayerName("Snake");
        renderer->sortingOrder = -1;
    }
    engine::Vector3 at = transform().position();
    engine::Vector3 destination = at;
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    SnakeRenderer* body = snake ? snake->snakeRenderer.Get() : nullptr;
    // With the head at (2, 3) the pickup moves at once to x = 1.7 and rises to y = 3.5. Without a
    // snake it stays at its own height but still fades and is destroyed.
    if (body && body->head) {
        engine::Vector3 head = body->head->position();
        destination = {head.x, head.y + targetPositionOffsetY, 0};
    }
    transform().SetPosition({destination.x - 0.3f, at.y, at.z});
    engine::Ref<engine::SpriteRenderer> fadeTarget = renderer;
    engine::Ref<engine::GameObject> self = &gameObject();
    engine::TweenPositionY(transform(), destination.y, tweenDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([fadeTarget, self] {
            engine::SpriteRenderer* r = fadeTarget.Get();
            // With no sprite left to fade, the object is destroyed straight after the rise.
            if (!r) {
                if (engine::GameObject* object = self.Get()) {
                    engine::Engine::Current().Destroy(object);
                }
                return;
            }
            // The fade adds 0.15 s, so by default the pickup is gone after 0.3 s.
            engine::Tweens()
                .To(
                    r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.0f, 0.15f)
                .OnComplete([self] {
                    if (engine::GameObject* object = self.Get()) {
                        engine::Engine::Current().Destroy(object);
                    }
                });
        });
}

}  // namespace Reachling
