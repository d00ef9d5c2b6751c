/*
 * Treats the local values as the source of truth and derives world values from them on demand.
 * Local setters mark the whole subtree dirty, and the matrix and rotation getters recompute
 * through UpdateWorld, which brings the ancestors up to date first. World setters convert into the
 * parent's space and then go through the local setters. Reparenting also touches the child lists,
 * the structure version and the activation state, so its steps depend on their order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkDirty();
}

// Rests on the rule that a clean transform has no dirty ancestor. Moving a parent ten times
// without reading a world value therefore walks its children once.
void Transform::MarkDirty() {
    if (dirty_) {
        // Children of a dirty transform are dirty already.
        return;
    }
    dirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    Matrix local = Matrix::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix updates it first, recursively up to the root, so
        // clearing dirty_ below keeps the rule MarkDirty relies on.
        localToWorld_ = parent_->localToWorld() * local;
        worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldToLocal_ = localToWorld_.Inverse();
    dirty_ = false;
}

const Matrix& Transform::localToWorld() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix& Transform::worldToLocal() const {
    UpdateWorld();
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Matrix& m = localToWorld();
    // The translation is in the fourth column of the matrix.
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

void Transform::SetPosition(Vector3 position) {
    // With an unrotated, unscaled parent at (10, 0, 0), world position (12, 0, 0) becomes local
    // (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis up the chain, leaving rotation out: a scale of 3 under a parent of 2
    // gives 6.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop, and walks up the parents, such as
    // root(), would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before relinking, because these values depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent && &parent->gameObject().scene() != &gameObject().scene()) {
        parent->gameObject().scene().Adopt(gameObject());
    }

    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    ++GameObject::structureVersion_;
    bool activationChanged = gameObject().RefreshActiveInHierarchy();
    dirty_ = false;  // force MarkDirty to reach the children
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::One();
        // A zero parent scale can't be divided out, so the world scale is taken as the local one.
        // Otherwise world 6 under parent 2 gives local 3.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Left until last, so that whatever reacts to the activation finds the new parent and the
    // final local values.
    if (activationChanged) {
        gameObject().PropagateActivation(gameObject().activeInHierarchy());
    }
}

void Transform::DetachForDestroy() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        ++GameObject::structureVersion_;
        // The result is dropped here, whereas SetParent uses it to decide whether to propagate the
        // activation.
        gameObject().RefreshActiveInHierarchy();
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts the remaining siblings: moving A to 2 in [A, B, C]
    // leaves [B, C] and yields [B, C, A].
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path returns this transform. The first child with a matching name is taken with no
    // backtracking, so "a/b" gives null if only a second "a" holds a "b".
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

}  // namespace engine
