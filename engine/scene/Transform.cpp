// Transform hierarchy: world placement through the parents, re-parenting and child lookups.
#include "engine/scene/Transform.h"

#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Places a transform in the world by combining its local position, rotation and scale with its
// parent's, and edits the tree of parents, children and roots. The world matrix, its inverse and
// the world rotation are worked out on first read and kept; a setter changes the local values,
// then calls Moved(), which drops what was kept here and below. World setters first convert into
// the parent's space. A transform with a parent is listed in that parent's children_, one without
// in the engine's roots_, and SetParent moves it between these lists.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

Quaternion Transform::rotation() const {
    // Kept, as the world matrix is: a deep object's rotation is a product over all its parents. A
    // root keeps its own too, so that a rotation known below always has one known above it.
    if (!rotationKnown_ || rotationParent_ != parent_) {
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
        rotationParent_ = parent_;
        rotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Undoes rotation()'s parent * local, so the inverse goes on the left. Under a parent turned
    // 90 degrees about Y, a q of 120 about Y gives a local 30.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    Moved();
}

Vector3 Transform::lossyScale() const { return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

const Matrix4x4& Transform::MakeWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->World() * local : local;
    worldParent_ = parent_;
    worldKnown_ = true;
    // The kept inverse belongs to the previous matrix; WorldInverse makes it again when next
    // asked.
    inverseKnown_ = false;
    ++worldVersion_;
    return world_;
}

const Matrix4x4& Transform::WorldInverse() const {
    // Fetched before the flag is tested, since a rebuild in World() clears inverseKnown_.
    const Matrix4x4& world = World();
    if (!inverseKnown_) {
        worldInverse_ = world.inverse();
        inverseKnown_ = true;
    }
    return worldInverse_;
}

void Transform::ForgetKnown() {
    // Before the stop below: a watcher's parents are known, so a move above reaches it here even
    // when its own matrix is not.
    if (wakesOnMove_) {
        // Cleared before the call, so that a flag set again while the watchers wake is not lost.
        wakesOnMove_ = false;
        engine().WakeMoveWatchers(*this);
    }
    if (!worldKnown_ && !rotationKnown_) return;
    worldKnown_ = inverseKnown_ = rotationKnown_ = false;
    for (Transform* child : children_) child->Forget();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the parent chain would keep root(), position() and the other walks up the parents
    // from ending.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        engine().console().Write(LogType::Error, "Cannot make a transform a child of itself or of one of its descendants",
                                 CaptureStackTrace(1));
        return;
    }
    // Read while parent_ is still the old one, as all three are worked out through it.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    Engine& e = engine();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        // Listed once; mostly made just now and parented at once, so the last root.
        const auto it = std::find(e.roots_.rbegin(), e.roots_.rend(), this);
        // A reverse iterator's base() is one past its element, hence the step. With roots {A, B,
        // this}, it.base() is end() and std::next(it).base() is this.
        if (it != e.roots_.rend()) e.roots_.erase(std::next(it).base());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else e.roots_.push_back(this);

    if (worldPositionStays) {
        // Both setters convert through parent_, so they must follow its change.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0, the world value itself becomes the local one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Covers the scale written directly above, and the case where the local values stay and
    // neither setter ran.
    Moved();
    e.RefreshActive(gameObject());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first living child that matches each part and never goes back: if the second of two
// children named "a" holds "b", "a/b" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (!child->IsDestroyed() && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine().LiveRoots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine().LiveRoots();
    std::erase(list, this);
    // Clamped after the removal. Moving A to 2 in {A, B, C} leaves {B, C} and gives {B, C, A}; 3
    // is cut to 2, which lets SetAsLastSibling pass the full count.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>((parent_ ? parent_->children_ : engine().LiveRoots()).size())); }

void Transform::DetachChildren() {
    // A copy, because each SetParent erases the child from children_.
    auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace engine
