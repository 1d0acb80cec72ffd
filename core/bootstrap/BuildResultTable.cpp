// The insertion-ordered build-result table and its index of what each key can stand for.
#include "core/bootstrap/BuildResultTable.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace VantrelModules::Bootstrapping {

void BuildResultTable::Add(TypeRef type, core::reflection::Value value) {
    if (!TryAdd(type, std::move(value))) throw std::runtime_error(type->fullName + " is already created!");
}

bool BuildResultTable::TryAdd(TypeRef type, core::reflection::Value value) {
    Index& own = index_[type];
    if (own.exact != kNone) return false;
    const std::size_t position = entries_.size();
    entries_.emplace_back(type, std::move(value));
    own.exact = position;
    // The key and everything reachable through its base links, each once (a diamond of
    // interfaces reaches a type twice).
    std::vector<TypeRef>& reached = reached_;
    reached.assign(1, type);
    for (std::size_t next = 0; next < reached.size(); ++next) {
        if (!reached[next]) continue;
        for (const auto& link : reached[next]->bases)
            if (std::find(reached.begin(), reached.end(), link.base) == reached.end()) reached.push_back(link.base);
    }
    for (std::size_t i = 0; i < reached.size(); ++i) {
        Index& index = i == 0 ? own : index_[reached[i]];  // the key itself comes first
        if (index.standing++ == 0) index.firstStanding = position;
        moves_.push_back(&index.standing);
    }
    return true;
}

bool BuildResultTable::Has(TypeRef type) const {
    const Index* index = index_.Find(type);
    return index && index->exact != kNone;
}

const core::reflection::Value* BuildResultTable::Find(TypeRef type) const {
    const Index* index = index_.Find(type);
    return !index || index->exact == kNone ? nullptr : &entries_[index->exact].second;
}

BuildResultTable::Standing BuildResultTable::StandingFor(TypeRef type) const {
    const Index* index = index_.Find(type);
    if (!index || index->standing == 0) return {};
    return {index->standing, &entries_[index->firstStanding].second};
}

BuildResultTable::Lookup BuildResultTable::LookUp(TypeRef type) const {
    const Index* index = index_.Find(type);
    if (!index) return {};
    Lookup found;
    if (index->exact != kNone) found.exact = &entries_[index->exact].second;
    if (index->standing != 0) found.standing = {index->standing, &entries_[index->firstStanding].second};
    return found;
}

std::size_t BuildResultTable::IndexMap::SlotOf(TypeRef type) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[i].first && slots_[i].first != type) i = (i + 1) & mask;
    return i;
}

const BuildResultTable::Index* BuildResultTable::IndexMap::Find(TypeRef type) const noexcept {
    if (!type) return &null_;
    if (slots_.empty()) return nullptr;
    return slots_[SlotOf(type)].second;
}

BuildResultTable::Index& BuildResultTable::IndexMap::operator[](TypeRef type) {
    if (!type) return null_;
    if (2 * (entries_.size() + 1) > slots_.size()) {  // at most half full, so probes stay short
        // Growing fourfold: a composition adds hundreds of types, each growth a rehash.
        std::vector<std::pair<TypeRef, Index*>> old(slots_.empty() ? 64 : 4 * slots_.size());
        old.swap(slots_);
        for (const auto& slot : old)
            if (slot.first) slots_[SlotOf(slot.first)] = slot;
    }
    auto& slot = slots_[SlotOf(type)];
    if (!slot.first) {
        slot.first = type;
        slot.second = &entries_.emplace_back();
    }
    return *slot.second;
}

const std::size_t* BuildResultTable::StandingCounter(TypeRef type) { return &index_[type].standing; }

} // namespace VantrelModules::Bootstrapping
