// The engine's class table of component factories and field setters.
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void ComponentRegistry::Register(std::string className, Factory factory) {
    classes_[std::move(className)].factory = std::move(factory);
    ++generation_;
}

void ComponentRegistry::RequireNameUnclaimed(std::string_view className, const std::type_info& type) const {
    auto it = classes_.find(className);
    if (it != classes_.end() && it->second.describedAs && *it->second.describedAs != type)
        throw std::logic_error("Component class name " + std::string(className) +
                               " belongs to another class; a described class declares its own ClassName");
}

void ComponentRegistry::RegisterField(std::string_view className, std::string fieldName, FieldSetter setter) {
    auto it = classes_.find(className);
    if (it == classes_.end()) it = classes_.emplace(std::string(className), ClassEntry{}).first;
    it->second.fields[std::move(fieldName)] = std::move(setter);
    ++generation_;
}

bool ComponentRegistry::Has(std::string_view className) const {
    auto it = classes_.find(className);
    return it != classes_.end() && it->second.factory;
}

bool ComponentRegistry::HasField(std::string_view className, std::string_view fieldName) const {
    auto it = classes_.find(className);
    return it != classes_.end() && it->second.fields.find(fieldName) != it->second.fields.end();
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view className) const {
    auto it = classes_.find(className);
    if (it == classes_.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

ComponentRegistry::SetResult ComponentRegistry::SetField(std::string_view className, Component& target,
                                                         std::string_view fieldName, const AssetValue& value) const {
    auto it = classes_.find(className);
    if (it == classes_.end()) return SetResult::UnknownField;
    return SetField(it->second, target, fieldName, value);
}

const ComponentRegistry::ClassEntry* ComponentRegistry::FindClass(std::string_view className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : &it->second;
}

std::shared_ptr<Component> ComponentRegistry::Create(const ClassEntry& entry) const {
    return entry.factory ? entry.factory() : nullptr;
}

ComponentRegistry::SetResult ComponentRegistry::SetField(const ClassEntry& entry, Component& target, std::string_view fieldName,
                                                         const AssetValue& value) const {
    return SetField(FindField(entry, fieldName), target, value);
}

const ComponentRegistry::FieldSetter* ComponentRegistry::FindField(const ClassEntry& entry, std::string_view fieldName) const {
    auto field = entry.fields.find(fieldName);
    return field == entry.fields.end() ? nullptr : &field->second;
}

ComponentRegistry::SetResult ComponentRegistry::SetField(const FieldSetter* setter, Component& target, const AssetValue& value) {
    if (!setter) return SetResult::UnknownField;
    return (*setter)(target, value) ? SetResult::Set : SetResult::BadValue;
}

std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : classes_)
        if (entry.factory) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
