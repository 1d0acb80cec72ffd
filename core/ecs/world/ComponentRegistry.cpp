/*
 * Hands out dense component ids and answers lookups by id, type entry, C++ type or name. Add
 * appends to entries_, where the position is the id, and mirrors it in two maps that must stay in
 * step with the list. Registration is open until NumberOfComponents is first read, since entities
 * size their slots by that count. The epoch tells the per-class id caches in Id<T>() when to look
 * again.
 */
#include "core/ecs/world/ComponentRegistry.h"

#include <atomic>

namespace ECS {
namespace {

// One counter serves all registries, so two of them do not share an epoch. The first value is 1,
// which leaves 0 to mean "not looked up yet" in Id<T>().
std::uint64_t NextEpoch() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Returns a reference to the pointer so that SetCurrent can assign through it.
ComponentRegistry*& Installed() {
    static ComponentRegistry* installed = nullptr;
    return installed;
}

} // namespace

ComponentRegistry::ComponentRegistry() : epoch_(NextEpoch()) {}

ComponentRegistry& ComponentRegistry::Current() {
    if (ComponentRegistry* installed = Installed()) return *installed;
    static ComponentRegistry processWide;
    return processWide;
}

ComponentRegistry* ComponentRegistry::SetCurrent(ComponentRegistry* registry) {
    ComponentRegistry* previous = Installed();
    Installed() = registry;
    return previous;
}

void ComponentRegistry::Reset() {
    entries_.clear();
    byCppType_.clear();
    byType_.clear();
    complete_ = false;
    // Without a new epoch, Id<T>() would go on returning ids from before the reset: a class that
    // had id 2 may get 0 when registered again.
    epoch_ = NextEpoch();
}

int ComponentRegistry::Add(const core::reflection::TypeInfo* type, std::type_index cppType,
                           std::function<std::shared_ptr<IComponent>()> create, IComponent* (*upcast)(void*)) {
    // Tested before the duplicate check, so registering a known class again also throws once the
    // count has been read.
    if (complete_) {
        throw std::logic_error("Component class " + type->fullName +
                               " registered after entities or systems sized their arrays by the component count");
    }
    // Before that point a repeated registration is harmless: it returns the id given the first
    // time and the count stays the same.
    if (auto it = byCppType_.find(cppType); it != byCppType_.end()) return it->second;
    const int id = static_cast<int>(entries_.size());
    entries_.push_back(Entry{type, cppType, std::move(create), upcast});
    byCppType_.emplace(cppType, id);
    byType_.emplace(type, id);
    return id;
}

int ComponentRegistry::NumberOfComponents() {
    complete_ = true;
    return static_cast<int>(entries_.size());
}

int ComponentRegistry::GetTypeIndex(const core::reflection::TypeInfo* type) const {
    if (auto it = byType_.find(type); it != byType_.end()) return it->second;
    throw ComponentLookupError("Not a registered component class: " + (type ? type->fullName : std::string("(none)")));
}

int ComponentRegistry::GetTypeIndex(std::type_index type) const {
    if (auto it = byCppType_.find(type); it != byCppType_.end()) return it->second;
    throw ComponentLookupError(std::string("Not a registered component class: ") + type.name());
}

const ComponentRegistry::Entry& ComponentRegistry::EntryAt(int id) const {
    if (!IsValid(id)) throw ComponentLookupError("Not a registered component id: " + std::to_string(id));
    return entries_[static_cast<std::size_t>(id)];
}

const core::reflection::TypeInfo* ComponentRegistry::GetTypeFromIndex(int id) const { return EntryAt(id).type; }

const std::string& ComponentRegistry::GetName(int id) const { return EntryAt(id).type->name; }

// A linear walk by unqualified name. Where two classes in different namespaces share a name, the
// lower id wins.
int ComponentRegistry::FindByName(std::string_view name) const {
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        if (entries_[id].type->name == name) return static_cast<int>(id);
    }
    return -1;
}

std::shared_ptr<IComponent> ComponentRegistry::CreateComponent(int id) const { return EntryAt(id).create(); }

IComponent* ComponentRegistry::AsComponent(const core::reflection::Value& value) const {
    if (value.IsNull()) return nullptr;
    // The type must match exactly, because upcast casts the raw pointer straight to the registered
    // class before converting it to IComponent.
    auto it = byType_.find(value.Type());
    if (it == byType_.end()) return nullptr;
    // A value of a registered class holds the object itself, not a base part of it.
    return entries_[static_cast<std::size_t>(it->second)].upcast(value.Instance().get());
}

} // namespace ECS
