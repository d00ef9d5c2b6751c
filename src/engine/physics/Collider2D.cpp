#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

int Collider2D::layer() const {
    return gameObject().layer();
}

const ColliderShape2D& Collider2D::worldShape() const {
    shape_.Clear();
    BuildShape(transform(), shape_);
    shape_.Finish();
    return shape_;
}

void Collider2D::OnEnable() {
    engine().Module<PhysicsWorld2D>().Register(*this);
    // Built once here, as a level is set up, so the shape's storage exists before play reads it.
    worldShape();
}

void Collider2D::OnDisable() {
    engine().Module<PhysicsWorld2D>().Unregister(*this);
}

}  // namespace engine
