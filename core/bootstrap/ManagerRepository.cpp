// The run's manager table and the managers-constructed pass.
#include "core/bootstrap/ManagerRepository.h"

#include "core/bootstrap/ComposerUtilities.h"
#include "core/bootstrap/IManager.h"

namespace VantrelModules::Foundation {

using core::reflection::Value;

namespace {
Bootstrapping::BuildResultTable& Table() {
    static Bootstrapping::BuildResultTable table;
    return table;
}
} // namespace

void ManagerRepository::Reset() { Table() = Bootstrapping::BuildResultTable(); }

void ManagerRepository::Register(const Value& si, TypeRef t) {
    if (!t && si.IsNull()) throw std::invalid_argument("A manager registered without a type must be an object");
    TypeRef key = t ? t : si.Type();
    if (!Table().TryAdd(key, si)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key->fullName);
    }
}

const Value* ManagerRepository::Find(TypeRef type) { return Table().Find(type); }

const Value& ManagerRepository::GetValue(TypeRef type) {
    const Value* value = Find(type);
    if (!value) throw ManagerNotFound("The given key '" + type->fullName + "' was not present in the dictionary.");
    return *value;
}

const Bootstrapping::BuildResultTable& ManagerRepository::Entries() { return Table(); }

void ManagerRepository::SetupManagers() {
    // A snapshot: a manager that registers another while being told must not invalidate
    // the walk; entries added during it are not told.
    const auto entries = Table().Entries();
    TypeRef manager = core::reflection::TypeOf<IManager>();
    for (const auto& [key, value] : entries) {
        if (!Bootstrapping::ComposerUtilities::CanStandFor(key, manager)) continue;
        if (auto instance = value.As<std::shared_ptr<IManager>>()) instance->ManagersConstructed();
    }
}

} // namespace VantrelModules::Foundation
