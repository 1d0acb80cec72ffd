// Extensible views: a module view or widget reaches per-game behaviour through an extension
// component of its own interface type T on the same object. A game that does not customise the
// view leaves the component out, and the view skips its calls.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>

namespace widgets {

// Marks both bases.
class IExtensibleVisual {
public:
    virtual ~IExtensibleVisual() = default;
};

namespace detail {
// The first live component of type T on `go`, with the ownership that keeps it in memory.
template <class T>
std::shared_ptr<T> FindExtension(const engine::GameObject* go) {
    if (!go) return nullptr;
    for (const std::shared_ptr<engine::Component>& c : go->components())
        if (!c->IsDestroyed())
            if (T* found = dynamic_cast<T*>(c.get())) return std::shared_ptr<T>(c, found);
    return nullptr;
}
}  // namespace detail

// Caches the first extension found and keeps it, even after the component is removed: the cache
// shares the component's ownership, so the kept object stays valid to call.
template <class T>
class ExtensibleView : public OmbrelUI::UIView, public IExtensibleVisual {
protected:
    T* Extension() {
        if (!extension) extension = detail::FindExtension<T>(gameObject());
        return extension.get();
    }

private:
    std::shared_ptr<T> extension;
};

// Looks the extension up again on every read.
template <class T>
class ExtensibleVisual : public engine::Behaviour, public IExtensibleVisual {
protected:
    T* Extension() const { return detail::FindExtension<T>(gameObject()).get(); }
};

}  // namespace widgets
