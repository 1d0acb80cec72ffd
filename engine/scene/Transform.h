// Transform: position, rotation and scale of a GameObject within its parent, and the ordered child list.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class Transform final : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) {
        localRotation_ = Quaternion::Euler(deg);
        Moved();
    }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale, ignoring any skew that rotated parents introduce.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Both kept until this transform or one above it moves, so the pieces of a still board cost
    // one matrix product each to place.
    // Counts this transform's own moves (local placement or parent); with worldVersion() of its
    // parent it tells a reader that kept something derived from the world placement whether the
    // placement can have changed.
    std::uint64_t moveCount() const { return moveCount_; }
    // Counts the times the world matrix was made anew; brings it up to date first.
    std::uint64_t worldVersion() const {
        World();
        return worldVersion_;
    }
    // True when the world matrix is kept, made as worldVersion() `version`: what a reader derived
    // from it then still holds, and nothing is brought up to date to tell.
    bool WorldKeptAt(std::uint64_t version) const { return worldKnown_ && worldParent_ == parent_ && worldVersion_ == version; }
    Matrix4x4 localToWorldMatrix() const { return World(); }
    Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }
    Vector3 TransformPoint(Vector3 p) const { return World().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldInverse().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Degrees about the local axes.
    void Rotate(Vector3 eulerDeg) {
        localRotation_ = (localRotation_ * Quaternion::Euler(eulerDeg)).normalized();
        Moved();
    }

    Transform* parent() const { return parent_; }
    // Becomes the last child of `parent` (null: a scene root). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local ones are. Refuses (and logs an
    // error) to parent under itself or a descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    // While the end-of-frame destroys (or a scene load) run, a child destroyed in them stays listed,
    // reading as destroyed, until they are all done.
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by "a/b/c" (names of children, one level per part); null when none matches.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // "root/child/grandchild".
    std::string HierarchyPath() const;

private:
    friend class Engine;
    // This transform moved: counts the move and forgets the world matrices of it and of
    // everything below it.
    void Moved() {
        ++moveCount_;
        Forget();
    }
    // A transform whose matrix and rotation are not known has neither known below it, so the walk
    // stops there.
    // Wakes the behaviours of its object that rest until it moves.
    void Forget() {
        if (wakesOnMove_ || worldKnown_ || rotationKnown_) ForgetKnown();
    }
    void ForgetKnown();
    // The kept matrices, valid until the next move of this transform or one above it.
    const Matrix4x4& World() const {
        if (worldKnown_ && worldParent_ == parent_) return world_;
        return MakeWorld();
    }
    const Matrix4x4& MakeWorld() const;
    const Matrix4x4& WorldInverse() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable Matrix4x4 worldInverse_;
    // The parent world_ was made under: a parent changed without Moved() is noticed too.
    mutable const Transform* worldParent_ = nullptr;
    mutable bool worldKnown_ = false;
    mutable bool inverseKnown_ = false;
    mutable std::uint64_t worldVersion_ = 0;
    // The world rotation, kept the same way, under the parent it was made under.
    mutable Quaternion worldRotation_{};
    mutable const Transform* rotationParent_ = nullptr;
    mutable bool rotationKnown_ = false;
    std::uint64_t moveCount_ = 0;
    // Behaviours of its object rest until it moves: the one, or (with moreMoveWatchers_) every
    // one that asked. Its parents' matrices are known meanwhile, so that any move above reaches
    // its Forget.
    bool wakesOnMove_ = false;
    bool moreMoveWatchers_ = false;
    Behaviour* moveWatcher_ = nullptr;
};

}  // namespace engine
