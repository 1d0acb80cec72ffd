// KeptComponent: a component of an object looked up once and kept, found or not.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <memory>

namespace OmbrelUI {

// What GetComponent<T> answers for the object, without asking again: a component found is kept
// while it lives (one added later comes after it, so it stays the first), and a miss is kept while
// the object's component list stands as it was. An object's components are only ever appended or
// removed, so a list of the same length that still ends in the same live component holds the same
// components: none of them is a T that was not one before. The object is the caller's, the same on
// every call.
template <class T>
class KeptComponent {
public:
    T* Get(const engine::GameObject& go) {
        if (T* found = found_.Get()) return found;
        const auto& components = go.components();
        if (missed_ && components.size() == missedCount_ &&
            (components.empty() || (components.back().get() == missedLast_ && !missedLastAlive_.expired())))
            return nullptr;
        T* found = go.GetComponent<T>();
        missed_ = !found;
        if (found) {
            found_ = found;
        } else {
            missedCount_ = components.size();
            missedLast_ = components.empty() ? nullptr : components.back().get();
            missedLastAlive_ = components.empty() ? std::weak_ptr<engine::Component>() : components.back();
        }
        return found;
    }

private:
    engine::Ref<T> found_;
    bool missed_ = false;
    std::size_t missedCount_ = 0;
    // The last component when it missed, by address and by a weak hold: an address alone could be
    // another component's once the first is gone.
    const engine::Component* missedLast_ = nullptr;
    std::weak_ptr<engine::Component> missedLastAlive_;
};

}  // namespace OmbrelUI
