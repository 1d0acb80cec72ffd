// The insertion-ordered build-result table.
#include "core/bootstrap/BuildResultTable.h"

#include <stdexcept>

namespace VantrelModules::Bootstrapping {

void BuildResultTable::Add(TypeRef type, core::reflection::Value value) {
    if (!TryAdd(type, std::move(value))) throw std::runtime_error(type->fullName + " is already created!");
}

bool BuildResultTable::TryAdd(TypeRef type, core::reflection::Value value) {
    if (!index_.emplace(type, entries_.size()).second) return false;
    entries_.emplace_back(type, std::move(value));
    return true;
}

const core::reflection::Value* BuildResultTable::Find(TypeRef type) const {
    auto it = index_.find(type);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

} // namespace VantrelModules::Bootstrapping
