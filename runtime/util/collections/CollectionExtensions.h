// Free helpers over lists, sequences and hash tables: shuffles, random picks, safe reads and
// increments, swaps, filtering and mapping, set differences and list reconciliation.
#pragma once

#include "core/reflection/Registry.h"
#include "runtime/util/random/IRandom.h"
#include "runtime/util/tools/EngineLog.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace runtime::util {

struct CollectionExtensions {
    // The engine's generator, shared by the overloads without a random source.
    static VantrelModules::Random::IRandom& DefaultRandom();

    // Forward Fisher–Yates: position i swaps with Range(i, count).
    template <typename List>
    static void Shuffle(List& list, VantrelModules::Random::IRandom& random) {
        for (int i = 0; i < static_cast<int>(list.size()) - 1; ++i) Swap(list, i, random.Range(i, static_cast<int>(list.size())));
    }
    template <typename List>
    static void Shuffle(List& list) { Shuffle(list, DefaultRandom()); }

    // Sattolo's variant: position i swaps with Range(i + 1, count), so every element moves.
    template <typename List>
    static void ShuffleNoSameIndices(List& list, VantrelModules::Random::IRandom& random) {
        for (int i = 0; i < static_cast<int>(list.size()) - 1; ++i)
            Swap(list, i, random.Range(i + 1, static_cast<int>(list.size())));
    }
    template <typename List>
    static void ShuffleNoSameIndices(List& list) { ShuffleNoSameIndices(list, DefaultRandom()); }

    template <typename List>
    static auto& First(List& list) { return list.at(0); }

    template <typename List>
    static auto& Last(List& list) {
        if (list.empty()) throw std::out_of_range("Trying to call Last on an empty collection.");
        return list[list.size() - 1];
    }

    template <typename Map, typename Key>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? typename Map::mapped_type{} : found->second;
    }

    template <typename Map, typename Key>
    static void IncreaseSafely(Map& map, const Key& key, int byAmount) {
        const auto found = map.find(key);
        if (found == map.end()) map.emplace(key, byAmount);
        else found->second = byAmount + found->second;
    }

    // By positions; a position outside the list is the list's range error.
    template <typename List>
    static void Swap(List& list, int index0, int index1) {
        std::swap(list.at(static_cast<size_t>(index0)), list.at(static_cast<size_t>(index1)));
    }

    // By elements: each element's first position; a missing one is logged and nothing changes.
    // For lists of int, Swap(list, 0, 1) means positions, as it always has.
    template <typename List>
        requires(!std::is_same_v<typename List::value_type, int>)
    static void Swap(List& list, const typename List::value_type& element0, const typename List::value_type& element1) {
        const auto first = std::find(list.begin(), list.end(), element0);
        const auto second = std::find(list.begin(), list.end(), element1);
        if (first == list.end() || second == list.end()) {
            EngineLog::Error("The provided elements does not exist in the this list!");
            return;
        }
        const auto value0 = *first;
        const auto value1 = *second;
        *first = value1;
        *second = value0;
    }

    template <typename List, typename Predicate>
    static List Filter(const List& list, Predicate predicate) {
        List result;
        for (const auto& item : list)
            if (predicate(item)) result.push_back(item);
        return result;
    }

    template <typename T1, typename Converter>
    static auto Map(const std::vector<T1>& list, Converter converter) {
        std::vector<std::decay_t<std::invoke_result_t<Converter, const T1&>>> result;
        result.reserve(list.size());
        for (const T1& item : list) result.push_back(converter(item));
        return result;
    }

    template <typename Sequence>
    static int Count(const Sequence& sequence) {
        int count = 0;
        for (auto it = std::begin(sequence); it != std::end(sequence); ++it) ++count;
        return count;
    }

    // `count` consecutive integers from `start`; std::length_error for a negative count.
    static std::vector<int> Range(int start, int count);

    // Brings `current` in line with `newList` in place: old elements that match a new one stay (as
    // the old objects, in their order), new elements that match nothing are appended in order.
    // compareFunc sees the element of `current` first.
    template <typename List, typename Compare>
    static void AddNewAndPruneOld(List& current, const List& newList, Compare compareFunc) {
        List candidates = current;
        for (const auto& n : newList) {
            const auto match = std::find_if(current.begin(), current.end(), [&](const auto& e) { return compareFunc(e, n); });
            if (match != current.end()) {
                const auto candidate = std::find(candidates.begin(), candidates.end(), *match);
                if (candidate != candidates.end()) candidates.erase(candidate);
            } else {
                current.push_back(n);
            }
        }
        for (const auto& stale : candidates) {
            const auto found = std::find(current.begin(), current.end(), stale);
            if (found != current.end()) current.erase(found);
        }
    }

    // The elements of `superset` for which no element of `subset` satisfies comparer(a, b), as a
    // lazy view that may be walked again. Lvalue arguments are referred to and must outlive the
    // view; temporaries are moved into it.
    template <typename Superset, typename Subset, typename Comparer>
    static auto GetItemsNotIn(Superset&& superset, Subset&& subset, Comparer comparer) {
        using Stored = std::conditional_t<std::is_lvalue_reference_v<Subset>,
                                          std::reference_wrapper<const std::remove_reference_t<Subset>>, std::decay_t<Subset>>;
        auto excluded = [subset = Stored(std::forward<Subset>(subset)), comparer](const auto& a) {
            for (const auto& b : Unwrap(subset))
                if (comparer(a, b)) return false;
            return true;
        };
        return std::views::all(std::forward<Superset>(superset)) | std::views::filter(std::move(excluded));
    }

    // The named compile-time constants among the public static fields of the type and its bases
    // (own fields first), each value read as V; core::reflection::BadValueCast for one that is not a V.
    template <typename V>
    static void GetConstNamesAndValues(const core::reflection::TypeInfo* type, std::vector<std::string>& names, std::vector<V>& values) {
        names.clear();
        values.clear();
        for (const core::reflection::TypeInfo* t = type; t; t = t->baseType) {
            for (const auto& field : t->fields) {
                if (!field.isStatic || !field.IsPublic() || !field.isLiteral || field.isInitOnly) continue;
                values.push_back(field.GetValue(core::reflection::Value()).template As<V>());
                names.push_back(field.name);
            }
        }
    }
    template <typename T, typename V>
    static void GetConstNamesAndValues(std::vector<std::string>& names, std::vector<V>& values) {
        GetConstNamesAndValues(core::reflection::TypeOf<T>(), names, values);
    }
    // The text constants of a type, without empty ones.
    static std::vector<std::string> GetNonEmptyConstStringValues(const core::reflection::TypeInfo* type);

    // The public static read-only fields (not constants) of T whose values are T's, with their current values.
    template <typename T>
    static void GetStaticReadonlyNamesAndValues(std::vector<std::string>& names, std::vector<T>& values) {
        names.clear();
        values.clear();
        for (const auto& field : core::reflection::TypeOf<T>()->fields) {
            if (!field.isStatic || !field.IsPublic() || field.isLiteral || !field.isInitOnly) continue;
            values.push_back(field.GetValue(core::reflection::Value()).template As<T>());
            names.push_back(field.name);
        }
    }

private:
    template <typename T>
    static const auto& Unwrap(const T& value) { return value; }
    template <typename T>
    static const T& Unwrap(const std::reference_wrapper<T>& value) { return value.get(); }
};

struct ListExtensions {
    // The element type's default for an empty list, without drawing.
    template <typename List>
    static typename List::value_type GetRandom(const List& list, VantrelModules::Random::IRandom& random) {
        if (list.empty()) return typename List::value_type{};
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }
    template <typename List>
    static typename List::value_type GetRandom(const List& list) { return GetRandom(list, CollectionExtensions::DefaultRandom()); }

    template <typename List>
    static void MoveUp(List& list, const typename List::value_type& objToMove) {
        const auto found = std::find(list.begin(), list.end(), objToMove);
        if (found == list.end() || found == list.begin()) return;
        std::iter_swap(found, std::prev(found));
    }

    template <typename List>
    static void MoveDown(List& list, const typename List::value_type& objToMove) {
        const auto found = std::find(list.begin(), list.end(), objToMove);
        if (found == list.end() || std::next(found) == list.end()) return;
        std::iter_swap(found, std::next(found));
    }
};

}  // namespace runtime::util
