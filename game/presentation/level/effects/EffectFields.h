// What the level effects' template fields need: objects of the effect's tree named by path, curves,
// and the scales a routine must find again at every spawn.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationFields.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace leveleffects {

// An object of the effect's own tree, named in the template by a path from the component's object
// ("" the object itself, "a/b" below it, "../x" beside it) and found when the routine first needs
// it, since a template sets fields before the children exist. Code and tests may also Set it.
// T is a Transform, a GameObject or a component class; a path that finds nothing reads as none.
template <class T>
class PathRef {
public:
    std::string path;

    void Set(T* object) { ref_ = object; resolved_ = true; }
    void SetPath(std::string p) { path = std::move(p); ref_ = nullptr; resolved_ = false; }
    T* Get(engine::Transform* from) const {
        if (!resolved_ && from) {
            resolved_ = true;
            ref_ = Find(story::FindRelative(from, path));
        }
        return ref_.Get();
    }
    // The last found or set object, without looking it up.
    T* Peek() const { return ref_.Get(); }

private:
    static T* Find(engine::Transform* t) {
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, engine::Transform>) return t;
        else if constexpr (std::is_same_v<T, engine::GameObject>) return t->gameObject();
        else return t->gameObject()->template GetComponent<T>();
    }
    mutable engine::Ref<T> ref_;
    mutable bool resolved_ = false;
};

// A field of paths: one text, or a list of texts for a list of references.
template <class C, class T>
void RegisterPath(engine::ComponentRegistry& registry, std::string_view className, std::string field, PathRef<T> C::*member) {
    registry.RegisterField(className, std::move(field), [member](engine::Component& target, const engine::AssetValue& value) {
        auto* object = dynamic_cast<C*>(&target);
        const std::string* text = value.AsString();
        if (!object || !text) return false;
        (object->*member).SetPath(*text);
        return true;
    });
}
template <class C, class T>
void RegisterPaths(engine::ComponentRegistry& registry, std::string_view className, std::string field,
                   std::vector<PathRef<T>> C::*member) {
    registry.RegisterField(className, std::move(field), [member](engine::Component& target, const engine::AssetValue& value) {
        auto* object = dynamic_cast<C*>(&target);
        auto texts = story::TextsFromAsset(value);
        if (!object || !texts) return false;
        auto& list = object->*member;
        list.clear();
        for (std::string& text : *texts) list.emplace_back().SetPath(std::move(text));
        return true;
    });
}
// Keys as [[time, value], [time, value, inTangent, outTangent], ...].
template <class C>
void RegisterCurve(engine::ComponentRegistry& registry, std::string_view className, std::string field,
                   engine::AnimationCurve C::*member) {
    registry.RegisterField(className, std::move(field), [member](engine::Component& target, const engine::AssetValue& value) {
        auto* object = dynamic_cast<C*>(&target);
        auto curve = story::CurveFromAsset(value);
        if (!object || !curve) return false;
        object->*member = std::move(*curve);
        return true;
    });
}

// The time of a curve's last key: the length of a tween run on it (0 for a curve without keys).
inline float CurveLength(const engine::AnimationCurve& curve) {
    return curve.length() > 0 ? curve.keys().back().time : 0.0f;
}

// Remembers a transform's scale the first time and puts it back on every later call, so that a
// pooled instance whose routine shrank a part to nothing shows it again at its next spawn.
class SpawnScale {
public:
    void Restore(engine::Transform* t) {
        if (!t) return;
        if (!taken_) {
            scale_ = t->localScale();
            taken_ = true;
        }
        t->SetLocalScale(scale_);
    }
    // The remembered scale (one before the first Restore).
    engine::Vector3 Scale() const { return scale_; }

private:
    engine::Vector3 scale_ = engine::Vector3::one();
    bool taken_ = false;
};

}  // namespace leveleffects
