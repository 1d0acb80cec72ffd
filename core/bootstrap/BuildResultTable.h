// BuildResultTable: a table from type to object that keeps insertion order (the build results).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/reflection/Value.h"

namespace VantrelModules::Bootstrapping {

// A key occurs at most once; a value may be a null reference. Entries are never removed.
class BuildResultTable {
public:
    using TypeRef = const core::reflection::TypeInfo*;
    using Entry = std::pair<TypeRef, core::reflection::Value>;

    // Throws std::runtime_error "{full name} is already created!" for an existing key.
    void Add(TypeRef type, core::reflection::Value value);
    // Inserts at the end unless the key exists; reports whether it inserted.
    bool TryAdd(TypeRef type, core::reflection::Value value);
    bool Has(TypeRef type) const { return index_.contains(type); }
    // The value under exactly `type`, or nullptr when there is no such key.
    const core::reflection::Value* Find(TypeRef type) const;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<TypeRef, std::size_t> index_;
};

} // namespace VantrelModules::Bootstrapping
