// Structural comparison over the type registry.
#include "runtime/util/tools/CompareUtils.h"

#include "core/reflection/TypeInfo.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace runtime::util {

namespace {

using core::reflection::TypeInfo;
using core::reflection::TypeKind;
using core::reflection::Value;

// The outermost pair has depth 0, so depth 256 is still compared and depth 257 gives unequal. This
// bounds the recursion on long chains of objects.
constexpr int MaxDepth = 256;

// Folds only the ASCII letters; other bytes must match exactly, so accented letters in UTF-8 stay
// case-sensitive. The size test comes first because std::equal reads as many characters from b as
// a has.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

class Comparison {
public:
    bool Equal(const Value& a, const Value& b, int depth) {
        // Two nulls do not match either, so a member that is null in both objects makes those
        // objects unequal.
        if (!a.HasValue() || !b.HasValue() || a.IsNull() || b.IsNull()) return false;
        // Must precede the switch, which picks the accessors for both values from a's type alone.
        if (a.Type() != b.Type()) return false;
        if (depth > MaxDepth) return false;
        const TypeInfo* type = a.Type();
        switch (type->kind) {
            case TypeKind::Bool: case TypeKind::Int8: case TypeKind::UInt8: case TypeKind::Int16: case TypeKind::UInt16:
            case TypeKind::Int32: case TypeKind::UInt32: case TypeKind::Int64: case TypeKind::UInt64: case TypeKind::Enum:
                return a.ToInt64() == b.ToInt64();
            // Plain floating comparison without a tolerance: NaN differs from itself, and 0.0
            // equals -0.0.
            case TypeKind::Float: case TypeKind::Double: return a.ToDouble() == b.ToDouble();
            case TypeKind::String: return EqualsIgnoringCase(a.As<std::string>(), b.As<std::string>());
            case TypeKind::Void: return false;
            default: break;
        }
        // A pair met again while it is being compared is assumed equal; the rest of the walk decides.
        const auto pair = std::make_pair(a.Instance().get(), b.Instance().get());
        // If a and b each point to themselves, their member leads back to the pair (a, b). The
        // insert then fails, and the walk ends there instead of recursing on.
        if (!inProgress_.insert(pair).second) return true;
        const bool equal = EqualComposite(type, a, b, depth);
        // Keeps the set to pairs on the current path. A pair left behind would count as equal when
        // met again, even if other objects had since taken those addresses.
        inProgress_.erase(pair);
        return equal;
    }

private:
    bool EqualComposite(const TypeInfo* type, const Value& a, const Value& b, int depth) {
        if (type->listOps) {
            // An empty list therefore equals any list of the same type.
            const size_t count = std::min(type->listOps->size(a), type->listOps->size(b));
            for (size_t i = 0; i < count; ++i)
                if (!Equal(type->listOps->at(a, i), type->listOps->at(b, i), depth + 1)) return false;
            return true;
        }
        if (type->optionalOps) {
            // Two empty optionals compare unequal, in line with the null rule in Equal.
            const bool hasA = type->optionalOps->hasValue(a), hasB = type->optionalOps->hasValue(b);
            return hasA && hasB && Equal(type->optionalOps->get(a), type->optionalOps->get(b), depth + 1);
        }
        if (type->mapOps) {
            // Entries are paired by position, not looked up by key, so both maps must list them in
            // the same order to be equal.
            const auto entriesA = type->mapOps->entries(a), entriesB = type->mapOps->entries(b);
            if (entriesA.size() != entriesB.size()) return false;
            for (size_t i = 0; i < entriesA.size(); ++i)
                if (!Equal(entriesA[i].first, entriesB[i].first, depth + 1) || !Equal(entriesA[i].second, entriesB[i].second, depth + 1))
                    return false;
            return true;
        }
        // Every instance property, then every instance field, of the class and its bases.
        for (const TypeInfo* t = type; t; t = t->baseType)
            for (const auto& property : t->properties)
                if (!property.isStatic && property.CanRead() && !Equal(property.GetValue(a), property.GetValue(b), depth + 1)) return false;
        for (const TypeInfo* t = type; t; t = t->baseType)
            for (const auto& field : t->fields)
                if (!field.isStatic && !Equal(field.GetValue(a), field.GetValue(b), depth + 1)) return false;
        // Also reached by a type without readable instance members, whose values are thus equal.
        return true;
    }

    // Raw addresses used only as identities, never dereferenced. The order matters: (x, y) and (y,
    // x) are different pairs.
    std::set<std::pair<const void*, const void*>> inProgress_;
};

}  // namespace

// A fresh Comparison for each call means no pairs carry over from one call to the next.
bool CompareUtils::AreObjectsEqual(const Value& obj1, const Value& obj2) { return Comparison().Equal(obj1, obj2, 0); }

}  // namespace runtime::util
