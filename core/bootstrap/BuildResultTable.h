// BuildResultTable: a table from type to object that keeps insertion order (the build results).
#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/Value.h"

namespace VantrelModules::Bootstrapping {

// A key occurs at most once; a value may be a null reference. Entries are never removed.
// Besides the exact keys, the table indexes every type that a key can stand for (the key itself,
// its base classes and the interfaces it implements or extends, through the registry's base
// links as they are when the key is added), so that asking which results can stand for a type
// costs one look-up rather than a walk of every key's bases.
class BuildResultTable {
public:
    using TypeRef = const core::reflection::TypeInfo*;
    using Entry = std::pair<TypeRef, core::reflection::Value>;

    // Throws std::runtime_error "{full name} is already created!" for an existing key.
    void Add(TypeRef type, core::reflection::Value value);
    // Inserts at the end unless the key exists; reports whether it inserted.
    bool TryAdd(TypeRef type, core::reflection::Value value);
    bool Has(TypeRef type) const;
    // The value under exactly `type`, or nullptr when there is no such key.
    const core::reflection::Value* Find(TypeRef type) const;

    // The results whose key can stand for `type` (ComposerUtilities::CanStandFor): how many,
    // and the first of them in table order (nullptr when there is none).
    struct Standing {
        std::size_t count = 0;
        const core::reflection::Value* first = nullptr;
    };
    Standing StandingFor(TypeRef type) const;
    // Find and StandingFor at once.
    struct Lookup {
        const core::reflection::Value* exact = nullptr;
        Standing standing;
    };
    Lookup LookUp(TypeRef type) const;

    // A count that moves exactly when a result that can stand for `type` is added (the index
    // entry is made when missing); it lives as long as the table. What the results say about
    // `type` can only change when it moves, so a caller may remember it instead of asking again.
    const std::size_t* StandingCounter(TypeRef type);
    // Every move of such a count, in the order they happened: the counter that moved, once per
    // move. A caller that remembers MovesSoFar() learns from MovesSince() which counts moved
    // meanwhile, without reading every counter it holds.
    std::size_t MovesSoFar() const { return moves_.size(); }
    std::span<const std::size_t* const> MovesSince(std::size_t mark) const {
        return std::span<const std::size_t* const>(moves_).subspan(mark);
    }

    // A built system is not itself a result (only what it offers is), but members it does not
    // offer may hold subscriptions the game relies on: it lives as long as the results do.
    void KeepSystem(core::reflection::Value system) { systems_.push_back(std::move(system)); }
    const std::vector<core::reflection::Value>& KeptSystems() const { return systems_; }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Index {
        std::size_t exact = kNone;       // the entry keyed by the type itself
        std::size_t standing = 0;        // entries whose key can stand for the type
        std::size_t firstStanding = kNone;
    };

    // Open addressing on the type's address: composition looks up every parameter of every
    // attempt here, and a prime-sized hash table spends most of such a look-up in a division.
    // The entries themselves stay where they were made (StandingCounter hands out addresses).
    class IndexMap {
    public:
        const Index* Find(TypeRef type) const noexcept;
        Index& operator[](TypeRef type);

    private:
        std::size_t SlotOf(TypeRef type) const noexcept;
        std::vector<std::pair<TypeRef, Index*>> slots_;  // a null type marks a free slot
        std::deque<Index> entries_;
        Index null_;  // for a null key, which cannot mark itself
    };

    std::vector<Entry> entries_;
    std::vector<core::reflection::Value> systems_;
    IndexMap index_;
    std::vector<TypeRef> reached_;  // TryAdd's walk of the bases, kept to spare an allocation per result
    std::vector<const std::size_t*> moves_;
};

} // namespace VantrelModules::Bootstrapping
