/*
 * Keeps the list of registered colliders, answers box casts and overlap queries over it, and tells
 * trigger listeners which pairs began or stopped touching since the last frame's pass. The box
 * queries rebuild the shapes from the transforms, reject by bounding box and then run the exact
 * test. RunFrame compares its sorted contacts with those of the previous pass. Contacts hold
 * object ids instead of pointers, because a listener may destroy a collider before a later contact
 * is delivered.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerListener2D.h"

namespace engine {

namespace {

// Widened by the tolerance of the exact tests, so this coarse test does not drop shapes they would
// still count as touching.
bool Touch(const Rect& a, const Rect& b) {
    constexpr float tol = Geometry2D::kTouchTolerance;
    return a.x <= b.xMax() + tol && b.x <= a.xMax() + tol && a.y <= b.yMax() + tol &&
           b.y <= a.yMax() + tol;
}

// The corners of a box, counter-clockwise.
void BoxCorners(Vector2 center, Vector2 size, float angleDegrees, Vector2 (&corners)[4]) {
    float c = std::cos(angleDegrees * kDegToRad);
    float s = std::sin(angleDegrees * kDegToRad);
    // A negative width or height alone would mirror the box and turn the corners clockwise, which
    // Geometry2D's inside test would misread.
    Vector2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    const Vector2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vector2 local{half.x * signs[i].x, half.y * signs[i].y};
        corners[i] = center + Vector2{c * local.x - s * local.y, s * local.x + c * local.y};
    }
}

// Reads points[0] before the loop, so count must be at least 1.
Rect BoundsOf(const Vector2* points, int count) {
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Union(const Rect& a, const Rect& b) {
    float x = std::min(a.x, b.x);
    float y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

}  // namespace

// Generations take part in the order, so a pair with the same indexes but another generation is a
// different contact.
bool PhysicsWorld2D::Contact::operator<(const Contact& o) const {
    return std::tie(a.index, a.generation, b.index, b.generation) <
           std::tie(o.a.index, o.a.generation, o.b.index, o.b.generation);
}

void PhysicsWorld2D::Register(Collider2D& collider) {
    // A second entry for one collider would make the queries report it twice.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
}

void PhysicsWorld2D::Unregister(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

bool PhysicsWorld2D::Queryable(const Collider2D& collider, LayerMask layerMask) const {
    return layerMask.Contains(collider.layer()) && (queriesHitTriggers || !collider.isTrigger);
}

// Leaves shapes_[i] belonging to colliders_[i], which the loops over both rely on. The pointers
// lead to shapes held inside the colliders.
void PhysicsWorld2D::RefreshShapes() {
    shapes_.clear();
    for (Collider2D* collider : colliders_) {
        shapes_.push_back(&collider->worldShape());
    }
}

int PhysicsWorld2D::BoxCast(Vector2 origin, Vector2 size, float angleDegrees, Vector2 direction,
                            float distance, LayerMask layerMask, RaycastHit2D* results,
                            int maxResults) {
    if (!results || maxResults <= 0) {
        return 0;
    }
    Vector2 unit = direction.Normalized();
    // The negated test also catches NaN. With no travel left, the cast finds just what the box
    // touches at its start.
    if (!(distance > 0) || unit.LengthSquared() == 0) {
        distance = 0;
    }
    Vector2 corners[4];
    BoxCorners(origin, size, angleDegrees, corners);
    ConvexPolygon box{corners, 4};
    Rect start = BoundsOf(corners, 4);
    Rect swept = start;
    bool finite = std::isfinite(distance);
    if (finite) {
        // A box from x 0 to 1 moved 3 along +x is covered by a rectangle from 0 to 4. An infinite
        // cast has no such rectangle and skips the coarse test.
        swept = Union(start, {start.x + unit.x * distance, start.y + unit.y * distance, start.width,
                              start.height});
    }

    RefreshShapes();
    hits_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& collider = *colliders_[i];
        const ColliderShape2D& shape = *shapes_[i];
        if (!Queryable(collider, layerMask) || shape.kind() == ColliderShape2D::Kind::Empty ||
            (finite && !Touch(swept, shape.bounds()))) {
            continue;
        }
        SweepContact contact;
        if (!shape.Sweep(box, unit, distance, contact)) {
            continue;
        }
        RaycastHit2D hit;
        hit.collider = &collider;
        hit.point = contact.point;
        hit.normal = contact.normal;
        hit.centroid = origin + unit * contact.distance;
        hit.distance = contact.distance;
        // A hit at 2 on a path of 8 gives 0.25; a path of length 0 would divide by zero.
        hit.fraction = distance > 0 && finite ? contact.distance / distance : 0;
        hits_.push_back(hit);
    }
    // Nearest first, ties in collider order. The hits are few: an insertion sort, as
    // std::stable_sort would take a scratch buffer from the heap at every cast.
    for (size_t i = 1; i < hits_.size(); ++i) {
        RaycastHit2D hit = hits_[i];
        size_t j = i;
        for (; j > 0 && hit.distance < hits_[j - 1].distance; --j) {
            hits_[j] = hits_[j - 1];
        }
        hits_[j] = hit;
    }
    // Cut only after sorting, so the hits dropped for lack of room are the farthest.
    int count = std::min(maxResults, static_cast<int>(hits_.size()));
    std::copy(hits_.begin(), hits_.begin() + count, results);
    return count;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    // The first match in registration order wins, whatever lies nearer to the point.
    for (Collider2D* collider : colliders_) {
        if (Queryable(*collider, layerMask) && collider->OverlapPoint(point)) {
            return collider;
        }
    }
    return nullptr;
}

int PhysicsWorld2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                               LayerMask layerMask, Collider2D** results, int maxResults) {
    if (!results || maxResults <= 0) {
        return 0;
    }
    Vector2 corners[4];
    BoxCorners(center, size, angleDegrees, corners);
    Rect box = BoundsOf(corners, 4);
    int count = 0;
    for (Collider2D* collider : colliders_) {
        if (!Queryable(*collider, layerMask)) {
            continue;
        }
        const ColliderShape2D& shape = collider->worldShape();
        if (Touch(box, shape.bounds()) && shape.Overlaps(ConvexPolygon{corners, 4})) {
            results[count++] = collider;
            // Stops as soon as the buffer is full; the results are in registration order, not by
            // distance.
            if (count == maxResults) {
                break;
            }
        }
    }
    return count;
}

void PhysicsWorld2D::RunFrame(Engine&) {
    RefreshShapes();
    contacts_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // Starting at i + 1 visits each pair once and never pairs a collider with itself.
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider2D& a = *colliders_[i];
            Collider2D& b = *colliders_[j];
            if ((!a.isTrigger && !b.isTrigger) || &a.gameObject() == &b.gameObject() ||
                !Touch(shapes_[i]->bounds(), shapes_[j]->bounds()) ||
                !shapes_[i]->Overlaps(*shapes_[j])) {
                continue;
            }
            Contact contact{a.id(), b.id()};
            // Registration order can change when a collider is disabled and enabled again. Putting
            // the lower index first makes the same pair compare equal in both passes.
            if (contact.b.index < contact.a.index) {
                std::swap(contact.a, contact.b);
            }
            contacts_.push_back(contact);
        }
    }
    // set_difference needs both lists sorted; previous_ was sorted in its own pass.
    std::sort(contacts_.begin(), contacts_.end());
    entered_.clear();
    exited_.clear();
    // If the last pass had pairs P and Q and this one has Q and R, then R is entered and P is
    // exited.
    std::set_difference(contacts_.begin(), contacts_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_));
    std::set_difference(previous_.begin(), previous_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(exited_));
    // Done before any listener runs, so the next pass compares against this one whatever the
    // listeners change.
    previous_.swap(contacts_);
    // Listeners may enable, disable or destroy colliders; that shows in the next frame's pass.
    for (const Contact& contact : exited_) {
        Deliver(contact, false);
    }
    for (const Contact& contact : entered_) {
        Deliver(contact, true);
    }
}

// Looks both ids up first and drops the message for both sides if either is gone, since each
// listener is handed a reference to the other collider.
void PhysicsWorld2D::Deliver(const Contact& contact, bool enter) {
    auto resolve = [](ObjectId id) { return dynamic_cast<Collider2D*>(Object::Resolve(id)); };
    Collider2D* a = resolve(contact.a);
    Collider2D* b = resolve(contact.b);
    if (!a || !b) {
        return;
    }
    DeliverTo(*a, *b, enter);
    // The first side's listeners may have destroyed either collider.
    a = resolve(contact.a);
    b = resolve(contact.b);
    if (a && b) {
        DeliverTo(*b, *a, enter);
    }
}

void PhysicsWorld2D::DeliverTo(Collider2D& self, Collider2D& other, bool enter) {
    listeners_.clear();
    // Gathers the listeners before calling one, as a callback may change the component list being
    // walked.
    for (const auto& component : self.gameObject().components()) {
        if (dynamic_cast<TriggerListener2D*>(component.get())) {
            listeners_.emplace_back(component.get());
        }
    }
    Ref<Collider2D> otherRef(&other);
    for (const Ref<Component>& ref : listeners_) {
        Component* component = ref.Get();
        // Checked again before each call: an earlier listener may have disabled or destroyed this
        // component, or destroyed the other collider.
        if (!component || !component->IsActiveAndEnabled() || !otherRef) {
            continue;
        }
        auto* listener = dynamic_cast<TriggerListener2D*>(component);
        if (enter) {
            listener->OnTriggerEnter2D(*otherRef);
        } else {
            listener->OnTriggerExit2D(*otherRef);
        }
    }
}

}  // namespace engine
