// ComponentRegistry: the engine's class table: component factories by class name (fields come with templates).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Filled by explicit registration calls at start-up (no static initialisers), from the engine's
// own types and from the game's type registry.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    // Replaces an earlier registration under the same name.
    void Register(std::string className, Factory factory);
    template <class T>
    void Register(std::string className) {
        Register(std::move(className), [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); });
    }
    bool Has(std::string_view className) const;
    // Null when the class is not registered.
    std::shared_ptr<Component> Create(std::string_view className) const;
    std::vector<std::string> classNames() const;

private:
    struct ClassEntry {
        Factory factory;
    };
    std::map<std::string, ClassEntry, std::less<>> classes_;
};

}  // namespace engine
