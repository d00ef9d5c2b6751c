#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerNames.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class ColliderShape2D;

// The colliders of one engine and the queries over them. Each frame, after the updates,
// routines, timed calls and tweens, it finds which pairs with a trigger touch and calls
// OnTriggerEnter2D for pairs that have started touching and OnTriggerExit2D for those that
// have stopped, on both objects; pairs on one object are never reported. Reach it with
// engine.Module<PhysicsWorld2D>() or through Physics2D.
class PhysicsWorld2D final : public EngineModule {
public:
    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    // Whether casts and overlap queries find trigger colliders.
    bool queriesHitTriggers = true;

    // Sweeps a box of `size` (full width and height), rotated by `angleDegrees` about its
    // centre `origin`, along `direction` by `distance` and writes up to `maxResults` of the
    // colliders on `layerMask` that it touches, nearest first (equal distances in the order
    // the colliders were enabled). A collider touched at the start, or touching only at an
    // edge, counts. Returns the number written.
    int BoxCast(Vector2 origin, Vector2 size, float angleDegrees, Vector2 direction, float distance,
                LayerMask layerMask, RaycastHit2D* results, int maxResults);
    // The first enabled collider on `layerMask` holding the point (inside or on its edge), or null.
    Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything());
    // Writes up to `maxResults` colliders on `layerMask` that touch the box; returns how many.
    int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask layerMask,
                   Collider2D** results, int maxResults);

    LayerNames& layerNames() { return layerNames_; }

    // Active and enabled colliders in the order they were enabled.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // Colliders call these when they are enabled and disabled.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    struct Contact {
        ObjectId a;  // the lower id of the two
        ObjectId b;
        bool operator<(const Contact& o) const;
        bool operator==(const Contact& o) const = default;
    };

    bool Queryable(const Collider2D& collider, LayerMask layerMask) const;
    // Fills shapes_ with every collider's world shape, index for index.
    void RefreshShapes();
    void Deliver(const Contact& contact, bool enter);
    void DeliverTo(Collider2D& self, Collider2D& other, bool enter);

    std::vector<Collider2D*> colliders_;
    std::vector<const ColliderShape2D*> shapes_;
    std::vector<Contact> contacts_;
    std::vector<Contact> previous_;
    std::vector<Contact> entered_;
    std::vector<Contact> exited_;
    std::vector<RaycastHit2D> hits_;
    std::vector<Ref<Component>> listeners_;
    LayerNames layerNames_;
};

}  // namespace engine
